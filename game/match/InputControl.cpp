/*
 * Turns key presses and forwarded screen controls into held flags, and passes kicks to the driven
 * character at once. Live input goes through the Handle methods and ButtonKick, which also notes
 * the kick for the recording. During playback those entry points return early, and OnUpdate
 * instead asks MatchReplay for the presses recorded in the Character phase. MatchReplay reads and
 * writes the held flags through HeldBits and ApplyHeldFromReplay.
 */
#include "game/match/InputControl.h"

#include "engine/input/Input.h"
#include "game/match/GamePlayUI.h"
#include "game/match/MatchReplay.h"
#include "game/match/PlayerControl.h"
#include "game/skills/ButtonUseSkill.h"

using engine::Input;
using engine::Key;

void InputControl::OnUpdate() {
    // Set before any input is read, so a kick made below is recorded as coming from this phase and
    // is replayed from this same point in the frame.
    MatchReplay::EnterPhase(replay::Source::Character);
    if (MatchReplay::IsPlayingBack()) {
        if (MatchReplay::KickAt(Side(), replay::Source::Character)) Kick();
        if (auto* hud = GamePlayUI::s_Instance())
            if (auto* b = hud->SkillButton(Side(), MatchReplay::SkillAt(Side(), replay::Source::Character)))
                b->PressFromReplay();
        return;
    }
    // Own and Arrows share the movement keys and differ only in the kick key.
    const bool second = keyMap == KeyMap::Second;
    const Key left = second ? Key::Left2 : Key::Left;
    const Key right = second ? Key::Right2 : Key::Right;
    const Key jump = second ? Key::Jump2 : Key::Up;
    const Key kick = second ? Key::Kick2 : keyMap == KeyMap::Arrows ? Key::VersusKick : Key::A;
    if (Input::GetKeyDown(left))
        HandlePointerLeftDown();
    else if (Input::GetKeyDown(right))
        HandlePointerRightDown();
    if (Input::GetKeyUp(left)) HandlePointerLeftUp();
    if (Input::GetKeyUp(right)) HandlePointerRightUp();
    if (Input::GetKeyDown(jump)) HandlePointerJumpDown();
    if (Input::GetKeyUp(jump)) handlePointerJumpUp();
    if (Input::GetKeyDown(kick)) HandlePointerKickDown();
    if (Input::GetKeyUp(kick)) HandlePointerKickUp();
    // The kick key kicks on the desktop, like a click of the kick control.
    if (Input::GetKeyDown(kick)) ButtonKick();
}

// A replay's controls are the only ones while it plays.
#define LIVE_ONLY \
    if (MatchReplay::IsPlayingBack()) return

void InputControl::HandlePointerLeftDown() {
    LIVE_ONLY;
    isPointerLeftDown = true;
    // The newest direction wins: pressing left while right is held drops right, so live input
    // never holds both.
    isPointerRightDown = false;
}
void InputControl::HandlePointerRightDown() {
    LIVE_ONLY;
    isPointerLeftDown = false;
    isPointerRightDown = true;
}
void InputControl::HandlePointerLeftUp() {
    LIVE_ONLY;
    isPointerLeftDown = false;
}
void InputControl::HandlePointerRightUp() {
    LIVE_ONLY;
    isPointerRightDown = false;
}
void InputControl::HandlePointerJumpDown() {
    LIVE_ONLY;
    isPointerJumpDown = true;
}
void InputControl::handlePointerJumpUp() {
    LIVE_ONLY;
    isPointerJumpDown = false;
}
void InputControl::HandlePointerKickDown() {
    LIVE_ONLY;
    isPointerKickDown = true;
}
void InputControl::HandlePointerKickUp() {
    LIVE_ONLY;
    isPointerKickDown = false;
}
void InputControl::ButtonKick() {
    LIVE_ONLY;
    // Noted before the kick acts, while the phase is still the one it was pressed in.
    MatchReplay::NoteKick(Side());
    Kick();
}
#undef LIVE_ONLY

// The human's own character comes first; the other reference counts only when playerControl is
// empty.
CharacterControl* InputControl::Driven() const {
    if (auto* p = playerControl.get()) return p;
    return character.get();
}

void InputControl::Kick() {
    if (auto* c = Driven()) c->ShoeKick();
}

// Holds only the four held flags; MatchReplay adds the kick and skill presses to the same word.
uint16_t InputControl::HeldBits() const {
    return static_cast<uint16_t>(
        (isPointerLeftDown ? replay::LEFT : 0) | (isPointerRightDown ? replay::RIGHT : 0) |
        (isPointerJumpDown ? replay::JUMP : 0) | (isPointerKickDown ? replay::KICK_HELD : 0));
}

void InputControl::ApplyHeldFromReplay(uint16_t bits) {
    isPointerLeftDown = bits & replay::LEFT;
    isPointerRightDown = bits & replay::RIGHT;
    isPointerJumpDown = bits & replay::JUMP;
    isPointerKickDown = bits & replay::KICK_HELD;
}

// Goes straight to Kick, because ButtonKick does nothing during playback.
void InputControl::PressKickFromReplay() {
    Kick();
}

// With no character to drive, this reports side 0.
int InputControl::Side() const {
    auto* c = Driven();
    return c ? static_cast<int>(c->property.field) : 0;
}
