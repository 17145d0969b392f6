#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/platform/sdl/Letterbox.h"
#include "engine/platform/sdl/SdlRenderer.h"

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
};

// The desktop platform: window (resizable, HiDPI, vsync, letterboxed to 16:9, F11 full screen) or
// an off-screen target, the event pump that feeds Input, and the main loop.
//
//   SdlPlatform platform(options);
//   if (!platform.Init()) return 1;
//   RenderSystem render;
//   render.Install(engine, platform.renderer());
//   return platform.Run(engine);
class SdlPlatform {
  public:
    explicit SdlPlatform(PlatformOptions options = {});
    ~SdlPlatform();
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
    bool quitRequested() const { return m_Quit; }

  private:
    enum Source : uint8_t { KEYBOARD = 1, PAD_BUTTON = 2, PAD_DPAD = 4, PAD_STICK = 8 };
    void SetKeySource(Key k, Source src, bool held);
    void ReleaseAllKeys();
    void UpdateMetrics();
    int FingerPointer(int64_t fingerId, bool create);

    PlatformOptions m_Options;
    SDL_Window* m_Window = nullptr;
    struct SDL_Renderer* m_SdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> m_Renderer;
    Letterbox m_Letterbox;
    // Which sources hold each key: a key goes up only when the last of them lets go.
    std::array<uint8_t, static_cast<size_t>(Key::Count)> m_KeySources{};
    std::map<int64_t, int> m_Fingers;  // SDL finger id -> pointer id
    std::map<int32_t, SDL_GameController*> m_Pads;
    bool m_TextInput = false;
    bool m_Quit = false;
    bool m_SdlStarted = false;
};

}  // namespace engine
