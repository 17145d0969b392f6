#include "engine/input/Input.h"

#include <algorithm>
#include <utility>

namespace engine {

Input::State& Input::S() {
    static State s;
    return s;
}

void Input::KeyEvent(Key k, bool pressed, InputDevice from) {
    auto& s = S();
    if (pressed && from != InputDevice::None) NoteDevice(from);
    if (pressed) {
        // The first press since the last frame is the one that puts the key down.
        if (!s.pendingDown[Index(k)]) s.pendingFrom[Index(k)] = from;
        s.pendingDown[Index(k)] = true;
    } else
        s.pendingUp[Index(k)] = true;
}

void Input::PointerEvent(int id, Vec2 position, bool pressed, bool released) {
    // Fingers have ids from 1; the mouse (0) says nothing about touch.
    if (pressed && id > 0) {
        S().touchAvailable = true;
        NoteDevice(InputDevice::Touch);
    }
    S().pointerEvents.push_back({id, position, pressed, released});
}

void Input::PointerMove(int id, Vec2 position) {
    auto& s = S();
    for (auto& p : s.pointers)
        if (p.id == id) p.position = position;
    // A finger that went down since the last frame is not in `pointers` yet: keep its move in order.
    s.pointerEvents.push_back({id, position, false, false});
}

void Input::TextEvent(const std::string& utf8) {
    S().pendingTyped += utf8;
}

void Input::NoteDevice(InputDevice device) {
    auto& s = S();
    s.lastDevice = device;
    if (device == InputDevice::Keyboard) s.keyboardUsed = true;
}

bool Input::TouchControlsWanted() {
    if constexpr (PHONE_BUILD) return true;
    const auto& s = S();
    return s.touchAvailable && s.lastDevice != InputDevice::Keyboard && s.lastDevice != InputDevice::Gamepad;
}

void Input::GamepadEvent(bool connected) {
    auto& s = S();
    if (connected) {
        ++s.pendingConnects;
        ++s.pads;
        NoteDevice(InputDevice::Gamepad);  // a pad plugged in takes over from the touch controls
    } else {
        ++s.pendingDisconnects;
        if (s.pads > 0) --s.pads;
    }
}

void Input::BeginFrame() {
    auto& s = S();
    s.padConnected = s.pendingConnects > 0;
    s.padDisconnected = s.pendingDisconnects > 0;
    s.pendingConnects = s.pendingDisconnects = 0;
    s.typed = std::move(s.pendingTyped);
    s.pendingTyped.clear();
    // Keys: a press and a release between two frames both show (down and up in one frame).
    for (size_t i = 0; i < s.held.size(); ++i) {
        s.down[i] = s.pendingDown[i] && !s.held[i];
        s.downFrom[i] = s.down[i] ? s.pendingFrom[i] : InputDevice::None;
        s.pendingFrom[i] = InputDevice::None;
        s.up[i] = s.pendingUp[i] && (s.held[i] || s.pendingDown[i]);
        if (s.pendingDown[i]) s.held[i] = true;
        if (s.pendingUp[i]) s.held[i] = false;
        s.pendingDown[i] = s.pendingUp[i] = false;
    }
    // Pointers released last frame go away; the rest lose their "this frame" flags.
    std::erase_if(s.pointers, [](const Pointer& p) { return !p.held; });
    for (auto& p : s.pointers) p.pressedThisFrame = p.releasedThisFrame = false;
    for (const auto& e : s.pointerEvents) {
        auto it = std::find_if(s.pointers.begin(), s.pointers.end(),
                               [&](const Pointer& p) { return p.id == e.id; });
        if (!e.pressed && !e.released) {
            if (it != s.pointers.end() && it->held) it->position = e.pos;
            continue;
        }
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
                it = std::find_if(s.pointers.begin(), s.pointers.end(),
                                  [&](const Pointer& p) { return p.id == e.id; });
            if (it != s.pointers.end()) {
                it->position = e.pos;
                it->held = false;
                it->releasedThisFrame = true;
            }
        }
    }
    s.pointerEvents.clear();
    // A copy: a listener may add or remove listeners.
    auto listeners = Listeners();
    for (auto& [id, fn] : listeners)
        if (fn) fn();
}

void Input::Reset() {
    S() = State{};
}

std::vector<std::pair<int, std::function<void()>>>& Input::Listeners() {
    static std::vector<std::pair<int, std::function<void()>>> listeners;
    return listeners;
}

int Input::AddFrameListener(std::function<void()> fn) {
    static int nextId = 1;
    Listeners().emplace_back(nextId, std::move(fn));
    return nextId++;
}

void Input::RemoveFrameListener(int id) {
    std::erase_if(Listeners(), [id](const auto& l) { return l.first == id; });
}

}  // namespace engine
