#pragma once
#include <cstdint>

#include "engine/core/Engine.h"

class PlayerControl;

// Turns the on-screen controls and the keyboard into held-state flags that the human's character
// reads every physics step. The kick acts at once, on a click of the kick control. While a replay
// plays, the recorded controls drive the flags and the player's own are ignored.
class InputControl : public engine::Component {
  public:
    engine::Ref<PlayerControl> playerControl;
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
    int Side() const;
    void Kick();
};
