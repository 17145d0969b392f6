#pragma once
#include <cstdint>

#include "engine/core/Engine.h"

class CharacterControl;
class PlayerControl;

// Turns the on-screen controls and the keyboard into held-state flags that the human's character
// reads every physics step. The kick acts at once, on a click of the kick control. While a replay
// plays, the recorded controls drive the flags and the player's own are ignored.
class InputControl : public engine::Component {
  public:
    // Which keys drive it: the one player's (arrows, A), or one side of two players sharing the
    // keyboard (versus): the arrows with their own kick, or the second map (W A S D, Space).
    enum class KeyMap { Own, Arrows, Second };

    engine::Ref<PlayerControl> playerControl;
    // The character it drives when that is not the human's own (the second player's, in versus).
    engine::Ref<CharacterControl> character;
    KeyMap keyMap = KeyMap::Own;
    bool isPointerLeftDown = false;
    bool isPointerRightDown = false;
    bool isPointerKickDown = false;
    bool isPointerJumpDown = false;

    void OnUpdate() override;

    void HandlePointerLeftDown();
    void HandlePointerRightDown();
    void HandlePointerLeftUp();
    void HandlePointerRightUp();
    void HandlePointerJumpDown();
    void handlePointerJumpUp();
    void HandlePointerKickDown();
    void HandlePointerKickUp();
    void ButtonKick();

    // The held flags as a replay stores them, and back.
    uint16_t HeldBits() const;
    void ApplyHeldFromReplay(uint16_t bits);
    void PressKickFromReplay();

  private:
    CharacterControl* Driven() const;
    int Side() const;
    void Kick();
};
