#include "game/match/InputControl.h"

#include "engine/input/Input.h"
#include "game/match/PlayerControl.h"

using engine::Input;
using engine::Key;

void InputControl::OnUpdate() {
    if (Input::GetKeyDown(Key::Left))
        HandlePointerLeftDown();
    else if (Input::GetKeyDown(Key::Right))
        HandlePointerRightDown();
    if (Input::GetKeyUp(Key::Left)) HandlePointerLeftUp();
    if (Input::GetKeyUp(Key::Right)) HandlePointerRightUp();
    if (Input::GetKeyDown(Key::Up)) HandlePointerJumpDown();
    if (Input::GetKeyUp(Key::Up)) handlePointerJumpUp();
    if (Input::GetKeyDown(Key::A)) HandlePointerKickDown();
    if (Input::GetKeyUp(Key::A)) HandlePointerKickUp();
    // Key A kicks on the desktop, like a click of the kick control.
    if (Input::GetKeyDown(Key::A)) ButtonKick();
}

void InputControl::HandlePointerLeftDown() {
    isPointerLeftDown = true;
    isPointerRightDown = false;
}
void InputControl::HandlePointerRightDown() {
    isPointerLeftDown = false;
    isPointerRightDown = true;
}
void InputControl::HandlePointerLeftUp() { isPointerLeftDown = false; }
void InputControl::HandlePointerRightUp() { isPointerRightDown = false; }
void InputControl::HandlePointerJumpDown() { isPointerJumpDown = true; }
void InputControl::handlePointerJumpUp() { isPointerJumpDown = false; }
void InputControl::HandlePointerKickDown() { isPointerKickDown = true; }
void InputControl::HandlePointerKickUp() { isPointerKickDown = false; }
void InputControl::ButtonKick() {
    if (auto* p = playerControl.get()) p->ShoeKick();
}
