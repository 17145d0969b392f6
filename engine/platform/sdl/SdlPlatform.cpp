#include "engine/platform/sdl/SdlPlatform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int16_t STICK_THRESHOLD = 16000;  // about half way: a resting stick never counts

bool MapKey(SDL_Keycode code, Key& out) {
    switch (code) {
        case SDLK_LEFT:
            out = Key::Left;
            return true;
        case SDLK_RIGHT:
            out = Key::Right;
            return true;
        case SDLK_UP:
            out = Key::Up;
            return true;
        case SDLK_DOWN:
            out = Key::Down;
            return true;
        case SDLK_a:
            out = Key::A;
            return true;
        case SDLK_d:
            out = Key::D;
            return true;
        case SDLK_w:
            out = Key::W;
            return true;
        case SDLK_s:
            out = Key::S;
            return true;
        case SDLK_x:
            out = Key::X;
            return true;
        case SDLK_SPACE:
            out = Key::Space;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            out = Key::Enter;
            return true;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            out = Key::Escape;
            return true;  // the phone's back key
        case SDLK_BACKSPACE:
            out = Key::Backspace;
            return true;
        case SDLK_p:
            out = Key::P;
            return true;
        case SDLK_F11:
            out = Key::F11;
            return true;
        case SDLK_1:
        case SDLK_KP_1:
            out = Key::Num1;
            return true;
        case SDLK_2:
        case SDLK_KP_2:
            out = Key::Num2;
            return true;
        case SDLK_3:
        case SDLK_KP_3:
            out = Key::Num3;
            return true;
        default:
            return false;
    }
}

}  // namespace

SdlPlatform::SdlPlatform(PlatformOptions options) : m_Options(std::move(options)) {}

SdlPlatform::~SdlPlatform() {
    for (auto& [id, pad] : m_Pads) SDL_GameControllerClose(pad);
    m_Renderer.reset();
    if (m_SdlRenderer) SDL_DestroyRenderer(m_SdlRenderer);
    if (m_Window) SDL_DestroyWindow(m_Window);
    if (m_SdlStarted) {
        IMG_Quit();
        SDL_Quit();
    }
}

void SdlPlatform::ShowError(const std::string& title, const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

bool SdlPlatform::Init() {
    // Touch and mouse arrive as themselves; no synthetic copies of one as the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    const bool offscreen = m_Options.offscreen || m_Options.captureFrames > 0;
    // Off-screen needs no display at all: the software renderer draws into memory.
    Uint32 systems = offscreen ? SDL_INIT_EVENTS : SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;
    if (SDL_Init(systems) != 0) {
        Log::Error(std::string("cannot start SDL: ") + SDL_GetError());
        return false;
    }
    m_SdlStarted = true;
    IMG_Init(IMG_INIT_PNG);
    if (offscreen) {
        m_Renderer = SdlRenderer::CreateOffscreen(m_Options.width, m_Options.height);
        if (!m_Renderer) return false;
        Vec2 size{static_cast<float>(m_Options.width), static_cast<float>(m_Options.height)};
        m_Letterbox = {size, size, {0, 0, size.x, size.y}};
        return true;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (m_Options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    m_Window = SDL_CreateWindow(m_Options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                m_Options.width, m_Options.height, flags);
    if (!m_Window) {
        Log::Error(std::string("cannot open a window: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(m_Window, 480, 270);
    Uint32 rflags = SDL_RENDERER_ACCELERATED | (m_Options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    m_SdlRenderer = SDL_CreateRenderer(m_Window, -1, rflags);
    if (!m_SdlRenderer) {
        Log::Warning(std::string("no accelerated renderer, drawing in software: ") + SDL_GetError());
        m_SdlRenderer = SDL_CreateRenderer(m_Window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!m_SdlRenderer) {
        Log::Error(std::string("cannot create a renderer: ") + SDL_GetError());
        return false;
    }
    m_Renderer = std::make_unique<SdlRenderer>(m_SdlRenderer);
    SDL_StopTextInput();  // on only while an input field wants it
    UpdateMetrics();
    return true;
}

void SdlPlatform::UpdateMetrics() {
    if (!m_Window) return;
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(m_Window, &ww, &wh);
    SDL_GetRendererOutputSize(m_SdlRenderer, &dw, &dh);
    SetWindowMetrics({static_cast<float>(ww), static_cast<float>(wh)},
                     {static_cast<float>(dw), static_cast<float>(dh)});
}

void SdlPlatform::SetWindowMetrics(Vec2 windowPoints, Vec2 drawablePixels) {
    m_Letterbox = Letterbox::Fit(windowPoints, drawablePixels);
    const Rect& a = m_Letterbox.area;
    if (m_Renderer)
        m_Renderer->SetOutputArea(static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(a.w),
                                  static_cast<int>(a.h));
}

void SdlPlatform::ToggleFullscreen() {
    if (!m_Window) return;
    bool full =
        (SDL_GetWindowFlags(m_Window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(m_Window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Log::Warning(std::string("cannot switch full screen: ") + SDL_GetError());
    UpdateMetrics();
}

void SdlPlatform::SetKeySource(Key k, Source src, bool held) {
    uint8_t& bits = m_KeySources[static_cast<size_t>(k)];
    uint8_t before = bits;
    bits = held ? (bits | src) : (bits & ~src);
    if ((before != 0) != (bits != 0)) Input::KeyEvent(k, bits != 0);
}

void SdlPlatform::ReleaseAllKeys() {
    // Keys let go while another window had focus would otherwise stay held.
    for (size_t i = 0; i < m_KeySources.size(); ++i)
        if (m_KeySources[i]) {
            m_KeySources[i] = 0;
            Input::KeyEvent(static_cast<Key>(i), false);
        }
}

int SdlPlatform::FingerPointer(int64_t fingerId, bool create) {
    if (auto it = m_Fingers.find(fingerId); it != m_Fingers.end()) return it->second;
    if (!create) return -1;
    int id = 1;  // the smallest free id, so pointer ids stay small over a long session
    for (bool used = true; used; ++id) {
        used = false;
        for (auto& [f, p] : m_Fingers)
            if (p == id) used = true;
        if (!used) break;
    }
    m_Fingers[fingerId] = id;
    return id;
}

void SdlPlatform::HandleEvent(const SDL_Event& e, Engine& engine) {
    switch (e.type) {
        case SDL_QUIT:
            m_Quit = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    UpdateMetrics();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    ReleaseAllKeys();
                    engine.SetApplicationPaused(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    engine.SetApplicationPaused(false);
                    break;
                default:
                    break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            ReleaseAllKeys();
            engine.SetApplicationPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            engine.SetApplicationPaused(false);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            Key k;
            if (!MapKey(e.key.keysym.sym, k)) break;
            bool down = e.type == SDL_KEYDOWN;
            if (down && e.key.repeat) break;  // auto-repeat is not a new press
            if (down && k == Key::F11) ToggleFullscreen();
            if (down) Input::NoteKeyboardUsed();
            SetKeySource(k, KEYBOARD, down);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            Input::PointerEvent(0, m_Letterbox.WindowToOutput({float(e.button.x), float(e.button.y)}),
                                e.type == SDL_MOUSEBUTTONDOWN, e.type == SDL_MOUSEBUTTONUP);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Input::PointerMove(0, m_Letterbox.WindowToOutput({float(e.motion.x), float(e.motion.y)}));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            int id = FingerPointer(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            Vec2 p = m_Letterbox.NormalizedToOutput({e.tfinger.x, e.tfinger.y});
            if (e.type == SDL_FINGERMOTION) {
                Input::PointerMove(id, p);
            } else {
                Input::PointerEvent(id, p, e.type == SDL_FINGERDOWN, e.type == SDL_FINGERUP);
                if (e.type == SDL_FINGERUP) m_Fingers.erase(e.tfinger.fingerId);
            }
            break;
        }
        case SDL_TEXTINPUT:
            Input::TextEvent(e.text.text);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                m_Pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
                const char* name = SDL_GameControllerName(pad);
                Log::Info(std::string("game controller connected: ") + (name ? name : "unnamed"));
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = m_Pads.find(e.cdevice.which); it != m_Pads.end()) {
                SDL_GameControllerClose(it->second);
                m_Pads.erase(it);
                for (size_t i = 0; i < m_KeySources.size(); ++i)
                    SetKeySource(static_cast<Key>(i), static_cast<Source>(PAD_BUTTON | PAD_DPAD | PAD_STICK),
                                 false);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                    SetKeySource(Key::Left, PAD_DPAD, down);
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                    SetKeySource(Key::Right, PAD_DPAD, down);
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_UP:
                    SetKeySource(Key::Up, PAD_DPAD, down);
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
                    SetKeySource(Key::Down, PAD_DPAD, down);
                    break;
                case SDL_CONTROLLER_BUTTON_A:
                    SetKeySource(Key::Up, PAD_BUTTON, down);
                    break;  // jump
                case SDL_CONTROLLER_BUTTON_X:
                    SetKeySource(Key::A, PAD_BUTTON, down);
                    break;  // kick
                case SDL_CONTROLLER_BUTTON_START:
                    SetKeySource(Key::Escape, PAD_BUTTON, down);
                    break;
                // The three skill buttons: left shoulder, right shoulder, north face button.
                case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
                    SetKeySource(Key::Num1, PAD_BUTTON, down);
                    break;
                case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
                    SetKeySource(Key::Num2, PAD_BUTTON, down);
                    break;
                case SDL_CONTROLLER_BUTTON_Y:
                    SetKeySource(Key::Num3, PAD_BUTTON, down);
                    break;
                default:
                    break;
            }
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                SetKeySource(Key::Left, PAD_STICK, e.caxis.value < -STICK_THRESHOLD);
                SetKeySource(Key::Right, PAD_STICK, e.caxis.value > STICK_THRESHOLD);
            } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                SetKeySource(Key::Up, PAD_STICK, e.caxis.value < -STICK_THRESHOLD);  // SDL's y points down
            }
            break;
        default:
            break;
    }
}

bool SdlPlatform::PumpEvents(Engine& engine) {
    bool wanted = Input::TextInputWanted();
    if (wanted != m_TextInput && m_Window) {
        if (wanted)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
    m_TextInput = wanted;
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e, engine);
    return !m_Quit && !engine.quitRequested;
}

int SdlPlatform::Run(Engine& engine) {
    if (!m_Renderer) {
        Log::Error("platform not started: call Init first");
        return 1;
    }
    if (!engine.hooks().input) engine.hooks().input = [] { Input::BeginFrame(); };
    if (!engine.hooks().render) Log::Warning("nothing is drawn: no render system installed");
    if (m_Options.captureFrames > 0) {
        for (int i = 0; i < m_Options.captureFrames && PumpEvents(engine); ++i)
            engine.Tick(m_Options.captureStep);
        if (m_Options.capturePath.empty()) return 0;
        return m_Renderer->SaveFrame(m_Options.capturePath) ? 0 : 1;
    }
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 first = SDL_GetPerformanceCounter();
    Uint64 last = first;
    long frames = 0;
    while (PumpEvents(engine)) {
        ++frames;
        Uint64 now = SDL_GetPerformanceCounter();
        float dt = static_cast<float>((now - last) / freq);
        last = now;
        const int runs = engine.hooks().framesPerTick ? std::max(1, engine.hooks().framesPerTick()) : 1;
        for (int i = 0; i < runs; ++i) engine.Tick(dt);
        // Without vsync (or off-screen) keep to about 240 frames a second rather than spin.
        if (!m_Options.vsync || !m_Window) {
            double spent = (SDL_GetPerformanceCounter() - now) / freq;
            if (spent < 1.0 / 240) SDL_Delay(static_cast<Uint32>((1.0 / 240 - spent) * 1000));
        }
    }
    // The frame rate the player had, for the window benchmark.
    double seconds = (SDL_GetPerformanceCounter() - first) / freq;
    char line[96];
    std::snprintf(line, sizeof line, "frame rate: %ld frames in %.2f s, %.1f fps", frames, seconds,
                  seconds > 0 ? frames / seconds : 0.0);
    Log::Info(line);
    // A phone always sends the app to the background before it ends; closing the window is the
    // desktop's way of doing so, and the game keeps at a pause what must outlive the run.
    engine.SetApplicationPaused(true);
    return 0;
}

}  // namespace engine
