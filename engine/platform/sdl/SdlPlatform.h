#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Window.h"
#include "engine/input/Input.h"
#include "engine/input/InputBindings.h"
#include "engine/input/PadSlots.h"
#include "engine/platform/sdl/Letterbox.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/platform/sdl/WindowState.h"

struct SDL_Window;
union SDL_Event;
typedef struct _SDL_GameController SDL_GameController;

namespace engine {

class Engine;

struct PlatformOptions {
    int width = 1280, height = 720;  // window size in points (or the off-screen size)
    std::string title = "Pitchside";
    bool vsync = true;
    bool fullscreen = false;
    // Capture run: no window; runs captureFrames frames at captureStep each and saves the last
    // one as a PNG at capturePath.
    int captureFrames = 0;
    float captureStep = 1.f / 60.f;
    std::string capturePath;
    bool offscreen = false;  // an off-screen target without a capture (tests, benchmarks)
    // The player's window: opens as it was left (size, position, full screen, from the settings)
    // and keeps its state there as it changes.
    bool rememberWindow = false;
};

// The desktop platform: window (resizable, HiDPI, vsync, letterboxed to 16:9, F11 full screen) or
// an off-screen target, the event pump that feeds Input, and the main loop.
//
//   SdlPlatform platform(options);
//   if (!platform.Init()) return 1;
//   RenderSystem render;
//   render.Install(engine, platform.renderer());
//   return platform.Run(engine);
class SdlPlatform : public IWindow {
  public:
    explicit SdlPlatform(PlatformOptions options = {});
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;

    // Starts SDL and makes the window or the off-screen target; false (logged) when it cannot.
    bool Init();
    // A message box for a player who started the game from a desktop icon and sees no terminal;
    // also written to stderr. Works before Init and without a display (then stderr only).
    static void ShowError(const std::string& title, const std::string& text);
    SdlRenderer& renderer() { return *m_Renderer; }
    bool offscreen() const { return !m_Window; }

    // Installs Input::BeginFrame as the engine's input step (when nothing else has), then loops:
    // events, Tick(real time), present, until SDL_QUIT or engine.quitRequested. A capture run
    // ticks at the fixed step instead and saves its PNG. Returns the process exit code.
    int Run(Engine& engine);
    // Handles every pending event; false once the app should quit.
    bool PumpEvents(Engine& engine);
    void HandleEvent(const SDL_Event& event, Engine& engine);

    const Letterbox& letterbox() const { return m_Letterbox; }
    // Recomputes the output area for a window and drawable size (called on resize).
    void SetWindowMetrics(Vec2 windowPoints, Vec2 drawablePixels);
    void ToggleFullscreen();
    bool IsFullscreen() const override;
    void SetFullscreen(bool fullscreen) override;
    bool quitRequested() const { return m_Quit; }

    // Resolves the names of a key map (logging and replacing by its default any name it does not
    // know) and uses it from the next event on; installs the result as InputBindings::Current.
    void SetBindings(InputBindings bindings);
    // The same for the second player's map (versus); installs it as InputBindings::CurrentSecond.
    void SetSecondBindings(InputBindings bindings);

  private:
    // A physical control that holds a key: kind, pad and control packed into one number.
    using Source = uint64_t;
    static Source KeySource(int32_t keycode);
    static Source PadSource(int32_t pad, int control, bool axis);
    static bool IsPadSource(Source s);  // a pad's button or stick, not a key
    void SetKeySource(Key k, Source src, bool held);
    void ReleaseSources(uint64_t kind, int32_t pad);  // kind 0: every source
    void ReleaseAllKeys();
    void UpdateMetrics();
    int FingerPointer(int64_t fingerId, bool create);
    bool MapKeycode(int32_t keycode, Key& out) const;
    void OpenPad(int deviceIndex);
    void ApplyRememberedPosition();
    void NoteWindowChange();
    void SaveWindowState();

    struct AxisBinding {
        int axis;
        int sign;  // -1: pushed to the negative end
        Key key;
    };
    // One player's map resolved to SDL's codes.
    struct KeyTables {
        std::map<int32_t, Key> keys;    // SDL keycode -> key
        std::map<int, Key> padButtons;  // SDL controller button -> key
        std::vector<AxisBinding> padAxes;
    };
    static void Resolve(InputBindings& bindings, KeyTables& out);
    // The map a pad plays on now, and the key it presses there (Count: none).
    const KeyTables* PadTables(int32_t pad);
    static Key ForPadSlot(Key k, bool firstOfTwo);

    PlatformOptions m_Options;
    SDL_Window* m_Window = nullptr;
    struct SDL_Renderer* m_SdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> m_Renderer;
    Letterbox m_Letterbox;
    // Which sources hold each key: a key goes up only when the last of them lets go.
    std::array<std::set<Source>, static_cast<size_t>(Key::Count)> m_KeySources{};
    KeyTables m_Tables, m_SecondTables;
    PadSlots m_PadSlots;
    WindowState m_WindowState;
    bool m_WindowDirty = false;
    static constexpr uint64_t SETTLE_MS = 500;  // after a full-screen switch
    uint64_t m_SettleUntil = 0;
    std::map<int64_t, int> m_Fingers;  // SDL finger id -> pointer id
    std::map<int32_t, SDL_GameController*> m_Pads;
    bool m_TextInput = false;
    bool m_Quit = false;
    bool m_SdlStarted = false;
};

}  // namespace engine
