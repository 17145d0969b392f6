#pragma once
#include "engine/input/Input.h"

// A pad's south button as the platform sends it: jump and the menus' confirm at once.
inline void PadSouth(bool pressed) {
    for (engine::Key k : {engine::Key::Up, engine::Key::Enter})
        engine::Input::KeyEvent(k, pressed, engine::InputDevice::Gamepad);
}
