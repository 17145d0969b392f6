#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class Key { Left, Right, Up, Down, A, D, W, S, X, Space, Enter, Escape, Backspace, P, F11, Count };

// One finger or the mouse. Positions are window pixels, origin top-left.
struct Pointer {
    int id = 0;  // mouse = 0, fingers from 1
    Vec2 position;
    bool held = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
};

// The frame's input as the game reads it. The platform feeds events between frames; the engine
// calls BeginFrame once per frame (step 4) which turns them into the "this frame" states.
class Input {
public:
    static bool GetKey(Key k) { return S().held[Index(k)]; }
    static bool GetKeyDown(Key k) { return S().down[Index(k)]; }
    static bool GetKeyUp(Key k) { return S().up[Index(k)]; }
    static const std::vector<Pointer>& Pointers() { return S().pointers; }
    // UTF-8 text typed since the last frame (for input fields).
    static const std::string& TypedText() { return S().typed; }

    // Platform side: events since the last frame.
    static void KeyEvent(Key k, bool pressed);
    static void PointerEvent(int id, Vec2 position, bool pressed, bool released);
    static void PointerMove(int id, Vec2 position);
    static void TextEvent(const std::string& utf8);
    static void BeginFrame();
    static void Reset();

private:
    static size_t Index(Key k) { return static_cast<size_t>(k); }
    struct State {
        std::array<bool, static_cast<size_t>(Key::Count)> held{}, down{}, up{};
        std::array<bool, static_cast<size_t>(Key::Count)> pendingDown{}, pendingUp{};
        std::vector<Pointer> pointers;
        struct Event {
            int id;
            Vec2 pos;
            bool pressed, released;
        };
        std::vector<Event> pointerEvents;
        std::string typed, pendingTyped;
    };
    static State& S();
};

}  // namespace engine
