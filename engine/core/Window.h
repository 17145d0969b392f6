#pragma once

namespace engine {

// The desktop window as the game may steer it: the settings panel's full-screen switch. The
// platform installs itself while it has a window; without one (headless, capture, a phone) the
// switch has nothing to act on and says so.
class IWindow {
  public:
    virtual ~IWindow() = default;
    virtual bool IsFullscreen() const = 0;
    virtual void SetFullscreen(bool fullscreen) = 0;
};

class Window {
  public:
    /// The installed window, or null when there is none.
    static IWindow* Get() { return Slot(); }
    static void Install(IWindow* window) { Slot() = window; }
    static bool CanToggle() { return Slot() != nullptr; }
    static bool IsFullscreen() { return Slot() && Slot()->IsFullscreen(); }
    static void SetFullscreen(bool fullscreen) {
        if (Slot()) Slot()->SetFullscreen(fullscreen);
    }

  private:
    static IWindow*& Slot() {
        static IWindow* window = nullptr;
        return window;
    }
};

}  // namespace engine
