#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

Input::State& Input::S() {
    static State s;
    return s;
}

void Input::KeyEvent(Key k, bool pressed) {
    auto& s = S();
    if (pressed)
        s.pendingDown[Index(k)] = true;
    else
        s.pendingUp[Index(k)] = true;
}

void Input::PointerEvent(int id, Vec2 position, bool pressed, bool released) {
    S().pointerEvents.push_back({id, position, pressed, released});
}

void Input::PointerMove(int id, Vec2 position) {
    for (auto& p : S().pointers)
        if (p.id == id) p.position = position;
}

void Input::TextEvent(const std::string& utf8) { S().pendingTyped += utf8; }

void Input::BeginFrame() {
    auto& s = S();
    s.typed = std::move(s.pendingTyped);
    s.pendingTyped.clear();
    // Keys: a press and a release between two frames both show (down and up in one frame).
    for (size_t i = 0; i < s.held.size(); ++i) {
        s.down[i] = s.pendingDown[i] && !s.held[i];
        s.up[i] = s.pendingUp[i] && (s.held[i] || s.pendingDown[i]);
        if (s.pendingDown[i]) s.held[i] = true;
        if (s.pendingUp[i]) s.held[i] = false;
        s.pendingDown[i] = s.pendingUp[i] = false;
    }
    // Pointers released last frame go away; the rest lose their "this frame" flags.
    std::erase_if(s.pointers, [](const Pointer& p) { return !p.held; });
    for (auto& p : s.pointers) p.pressedThisFrame = p.releasedThisFrame = false;
    for (const auto& e : s.pointerEvents) {
        auto it = std::find_if(s.pointers.begin(), s.pointers.end(), [&](const Pointer& p) { return p.id == e.id; });
        if (e.pressed) {
            if (it == s.pointers.end()) {
                s.pointers.push_back({e.id, e.pos, true, true, false});
            } else {
                it->position = e.pos;
                it->held = true;
                it->pressedThisFrame = true;
            }
        }
        if (e.released) {
            if (it == s.pointers.end())
                it = std::find_if(s.pointers.begin(), s.pointers.end(), [&](const Pointer& p) { return p.id == e.id; });
            if (it != s.pointers.end()) {
                it->position = e.pos;
                it->held = false;
                it->releasedThisFrame = true;
            }
        }
    }
    s.pointerEvents.clear();
}

void Input::Reset() { S() = State{}; }

}  // namespace engine
