#pragma once
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Num1..Num3: the digit keys of the top row and the keypad alike. The game's keys, not the
// physical ones: the bindings say which physical keys and pad controls press each.
enum class Key {
    Left,
    Right,
    Up,
    Down,
    A,
    D,
    W,
    S,
    X,
    Space,
    Enter,
    Escape,
    Backspace,
    P,
    F11,
    Num1,
    Num2,
    Num3,
    // The second player's map (versus), and the arrows side's kick and skills there (A is the
    // other's left, 1 2 3 the other's skills).
    Left2,
    Right2,
    Jump2,
    Kick2,
    VersusKick,
    Skill1_2,
    Skill2_2,
    Skill3_2,
    VersusSkill1,
    VersusSkill2,
    VersusSkill3,
    Count
};

// Where the player's last input came from: screens show the on-screen controls for touch and key
// hints for a keyboard or a pad.
enum class InputDevice { None, Touch, Keyboard, Gamepad };

// A phone build always shows the on-screen controls.
#if defined(__ANDROID__) || defined(PITCHSIDE_PHONE)
inline constexpr bool PHONE_BUILD = true;
#else
inline constexpr bool PHONE_BUILD = false;
#endif

// One finger or the mouse. Positions are output pixels (the renderer's OutputSize space), origin
// top-left; the platform maps window coordinates into that space.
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
    /// The device whose press put the key down this frame (None when it is not down, or the
    /// press named none): a pad's start and the keyboard's Escape are one key, but not one gesture.
    static InputDevice KeyDownDevice(Key k) {
        return S().down[Index(k)] ? S().downFrom[Index(k)] : InputDevice::None;
    }
    static const std::vector<Pointer>& Pointers() { return S().pointers; }
    // UTF-8 text typed since the last frame (for input fields).
    static const std::string& TypedText() { return S().typed; }

    // Platform side: events since the last frame.
    // A press from a known device also records it as the last one used.
    static void KeyEvent(Key k, bool pressed, InputDevice from = InputDevice::None);
    static void PointerEvent(int id, Vec2 position, bool pressed, bool released);
    static void PointerMove(int id, Vec2 position);
    static void TextEvent(const std::string& utf8);
    static void BeginFrame();
    static void Reset();

    // Called at the end of every BeginFrame, in the order added: the UI routes pointers here, so
    // its handlers run in the input step before any per-frame callback. Returns an id for removal.
    static int AddFrameListener(std::function<void()> fn);
    static void RemoveFrameListener(int id);

    // Set while an input field is being edited; the platform reads it to start or stop text input
    // (the on-screen keyboard on phones).
    static void SetTextInputWanted(bool wanted) { S().textInputWanted = wanted; }
    static bool TextInputWanted() { return S().textInputWanted; }

    // Set by the platform once a physical keyboard has been used, so screens can show key hints
    // on desktop and keep them off a touch screen.
    static void NoteKeyboardUsed() { NoteDevice(InputDevice::Keyboard); }
    static bool KeyboardInUse() { return S().keyboardUsed; }

    /// Records the device of a press; a keyboard also counts as in use from then on.
    static void NoteDevice(InputDevice device);
    static InputDevice LastDevice() { return S().lastDevice; }
    /// Set by the platform when the device has a touch screen; a finger's press sets it too.
    static void SetTouchAvailable(bool available) { S().touchAvailable = available; }
    static bool TouchAvailable() { return S().touchAvailable; }
    /// The on-screen controls: always on a phone; elsewhere on a touch device until a keyboard or
    /// a pad is used, and again from the next touch.
    static bool TouchControlsWanted();

    /// Platform side: a gamepad came or went. The game sees it from the next BeginFrame on.
    static void GamepadEvent(bool connected);
    static bool GamepadConnectedThisFrame() { return S().padConnected; }
    static bool GamepadDisconnectedThisFrame() { return S().padDisconnected; }
    static int GamepadCount() { return S().pads; }

  private:
    static size_t Index(Key k) { return static_cast<size_t>(k); }
    struct State {
        std::array<bool, static_cast<size_t>(Key::Count)> held{}, down{}, up{};
        std::array<bool, static_cast<size_t>(Key::Count)> pendingDown{}, pendingUp{};
        std::array<InputDevice, static_cast<size_t>(Key::Count)> downFrom{}, pendingFrom{};
        std::vector<Pointer> pointers;
        struct Event {
            int id;
            Vec2 pos;
            bool pressed, released;  // both false: a move
        };
        std::vector<Event> pointerEvents;
        std::string typed, pendingTyped;
        bool textInputWanted = false;
        bool keyboardUsed = false;
        bool touchAvailable = false;
        InputDevice lastDevice = InputDevice::None;
        int pads = 0;
        int pendingConnects = 0, pendingDisconnects = 0;
        bool padConnected = false, padDisconnected = false;
    };
    static State& S();
    // Kept apart from State so that Reset (tests) leaves installed systems in place.
    static std::vector<std::pair<int, std::function<void()>>>& Listeners();
};

}  // namespace engine
