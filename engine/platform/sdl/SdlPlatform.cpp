/*
 * Runs the game on SDL: it opens a window or an off-screen renderer, turns SDL events into Input
 * calls and ticks the engine until a quit is asked for. Init must succeed before Run, whose loop
 * calls PumpEvents ahead of the ticks; that hands the waiting events to HandleEvent and then saves
 * changed window geometry. Keys and pad controls are looked up in the tables Resolve builds from
 * the bindings, and SetKeySource merges the physical controls that share a game key. Pointer
 * positions go through m_Letterbox, which UpdateMetrics refreshes when the window size changes.
 */
#include "engine/platform/sdl/SdlPlatform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/Settings.h"

namespace engine {
namespace {

constexpr int16_t STICK_THRESHOLD = 16000;  // about half way: a resting stick never counts

// Keys of the game that no binding moves: text editing and menus.
constexpr std::pair<SDL_Keycode, Key> FIXED_KEYS[] = {
    {SDLK_DOWN, Key::Down},
    {SDLK_d, Key::D},
    {SDLK_w, Key::W},
    {SDLK_s, Key::S},
    {SDLK_x, Key::X},
    {SDLK_SPACE, Key::Space},
    {SDLK_RETURN, Key::Enter},
    {SDLK_KP_ENTER, Key::Enter},
    {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_p, Key::P},
};

// Pad controls that no binding moves: the menus' confirm and down. They press these keys as well
// as whatever the bindings give them (the south button stays jump in a match).
constexpr std::pair<SDL_GameControllerButton, Key> MENU_PAD_BUTTONS[] = {
    {SDL_CONTROLLER_BUTTON_A, Key::Enter},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::Down},
};
constexpr SDL_GameControllerAxis MENU_DOWN_AXIS = SDL_CONTROLLER_AXIS_LEFTY;  // pushed down

// The cast to unsigned char matters: std::tolower is undefined for negative values, which a plain
// char may hold for bytes above 127.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A key's name as the settings write it. Our own table first: SDL's lookup needs the video
// system for most keys, and the bindings are read before it (and without it, off-screen).
SDL_Keycode KeycodeFromName(const std::string& name) {
    const std::string n = Lower(name);
    // SDL's keycodes for letters and digits are their lower-case ASCII codes, so "A" becomes 'a'
    // and equals SDLK_a.
    if (n.size() == 1 && std::isalnum(static_cast<unsigned char>(n[0])))
        return static_cast<SDL_Keycode>(n[0]);
    static const std::pair<const char*, SDL_Keycode> NAMES[] = {
        {"left", SDLK_LEFT},         {"right", SDLK_RIGHT},           {"up", SDLK_UP},
        {"down", SDLK_DOWN},         {"space", SDLK_SPACE},           {"return", SDLK_RETURN},
        {"enter", SDLK_RETURN},      {"keypad enter", SDLK_KP_ENTER}, {"escape", SDLK_ESCAPE},
        {"ac back", SDLK_AC_BACK},   {"backspace", SDLK_BACKSPACE},   {"tab", SDLK_TAB},
        {"left shift", SDLK_LSHIFT}, {"right shift", SDLK_RSHIFT},    {"left ctrl", SDLK_LCTRL},
        {"right ctrl", SDLK_RCTRL},  {"left alt", SDLK_LALT},         {"right alt", SDLK_RALT},
    };
    for (const auto& [text, code] : NAMES)
        if (n == text) return code;
    // SDL numbers the keypad 1 to 9 and then 0, so zero needs its own case: "keypad 3" is
    // SDLK_KP_1 + 2.
    for (int i = 0; i <= 9; ++i)
        if (n == "keypad " + std::to_string(i)) return i == 0 ? SDLK_KP_0 : SDLK_KP_1 + (i - 1);
    for (int i = 1; i <= 12; ++i)
        if (n == "f" + std::to_string(i)) return SDLK_F1 + (i - 1);
    // Any other name is left to SDL, in its original spelling. SDLK_UNKNOWN comes back for a name
    // it does not know, and Resolve relies on that.
    return SDL_GetKeyFromName(name.c_str());
}

}  // namespace

// A source identifies one physical control in 64 bits, with its kind from bit 48 up: 1 for a key,
// 2 for a pad button, 3 for a pad axis. The keycode goes through uint32_t so that a negative value
// could not spill into the kind.
SdlPlatform::Source SdlPlatform::KeySource(int32_t keycode) {
    return (Source{1} << 48) | static_cast<uint32_t>(keycode);
}

// The pad id fills bits 16 to 47 and the control the low 16, so the same button on two pads gives
// two sources. For an axis the callers pass axis * 2, plus 1 for the positive direction, so its
// two directions are told apart.
SdlPlatform::Source SdlPlatform::PadSource(int32_t pad, int control, bool axis) {
    return (Source{axis ? 3u : 2u} << 48) | (static_cast<Source>(static_cast<uint32_t>(pad)) << 16) |
           static_cast<uint16_t>(control);
}

bool SdlPlatform::IsPadSource(Source s) {
    const uint64_t kind = s >> 48;
    return kind == 2 || kind == 3;
}

namespace {

// One pad control's name: a button, or an axis with its direction ("-leftx"; triggers need none).
bool PadControlFromName(const std::string& name, int& button, int& axis, int& sign) {
    const bool signedAxis = !name.empty() && (name[0] == '+' || name[0] == '-');
    const std::string bare = Lower(signedAxis ? name.substr(1) : name);
    const SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(bare.c_str());
    const bool trigger = a == SDL_CONTROLLER_AXIS_TRIGGERLEFT || a == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    // Both start at -1, and on success just one of them is set; callers tell a button from an axis
    // by which is not negative.
    button = axis = -1;
    // A stick axis counts only with a direction: "-leftx" gives axis leftx with sign -1, while a
    // bare "leftx" goes on to the button lookup and fails there. A trigger without a sign gets 1.
    if (a != SDL_CONTROLLER_AXIS_INVALID && (signedAxis || trigger)) {
        axis = a;
        sign = name[0] == '-' ? -1 : 1;
        return true;
    }
    // A sign in front of a button name is refused, not ignored.
    if (signedAxis) return false;
    const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(bare.c_str());
    if (b == SDL_CONTROLLER_BUTTON_INVALID) return false;
    button = b;
    return true;
}

}  // namespace

// Turns binding names into lookup tables and repairs the bindings on the way, so that afterwards
// they say what the tables do. Keys and pad controls are checked separately: a bad key name leaves
// the action's pad controls alone.
void SdlPlatform::Resolve(InputBindings& bindings, KeyTables& out) {
    out = KeyTables{};
    // The loop walks a copy because RestoreDefault changes bindings while it runs.
    const InputBindings requested = bindings;
    for (const auto& action : requested.actions()) {
        // A name we do not know puts the action's default back, whole: half a binding is a trap.
        for (const auto& name : action.keys)
            if (KeycodeFromName(name) == SDLK_UNKNOWN) {
                bindings.RestoreDefault(action.name, false, "no key \"" + name + "\"");
                break;
            }
        for (const auto& name : action.pad) {
            int button, axis, sign;
            if (!PadControlFromName(name, button, axis, sign)) {
                bindings.RestoreDefault(action.name, true, "no pad control \"" + name + "\"");
                break;
            }
        }
        // Read from bindings, not from the copy, so that a default just restored is what enters
        // the tables.
        const InputBindings::Action& used = *bindings.Find(action.name);
        // The first action to claim a key, button or stick direction keeps it.
        for (const auto& name : used.keys) out.keys.emplace(KeycodeFromName(name), used.key);
        for (const auto& name : used.pad) {
            int button, axis, sign = 1;
            PadControlFromName(name, button, axis, sign);
            if (button >= 0) out.padButtons.emplace(button, used.key);
            // Compared by axis and sign together, so the two directions of one stick can serve
            // different actions.
            const bool claimed =
                std::any_of(out.padAxes.begin(), out.padAxes.end(),
                            [&](const AxisBinding& b) { return b.axis == axis && b.sign == sign; });
            if (axis >= 0 && !claimed) out.padAxes.push_back({axis, sign, used.key});
        }
    }
}

void SdlPlatform::SetBindings(InputBindings bindings) {
    // Resolved before being installed, so the installed bindings already carry any restored
    // defaults.
    Resolve(bindings, m_Tables);
    InputBindings::Install(std::move(bindings));
}

void SdlPlatform::SetSecondBindings(InputBindings bindings) {
    Resolve(bindings, m_SecondTables);
    InputBindings::InstallSecond(std::move(bindings));
}

// Chooses whose tables a pad uses. Null means the pad has no player, and HandleEvent then drops
// its button and axis events.
const SdlPlatform::KeyTables* SdlPlatform::PadTables(int32_t pad) {
    const int slot = m_PadSlots.SlotOf(pad);
    if (!InputBindings::SecondInUse()) return &m_Tables;  // one player: every pad is theirs
    if (slot < 0) return nullptr;                         // a third pad while two play
    return slot == 0 ? &m_Tables : &m_SecondTables;
}

Key SdlPlatform::ForPadSlot(Key k, bool firstOfTwo) {
    // The first pad plays the arrows side while two play: its kick and skills are that side's.
    if (!firstOfTwo) return k;
    if (k == Key::A) return Key::VersusKick;
    if (k == Key::Num1) return Key::VersusSkill1;
    if (k == Key::Num2) return Key::VersusSkill2;
    if (k == Key::Num3) return Key::VersusSkill3;
    return k;
}

// The bindings are asked first, so an action bound to a key such as P hides that key's fixed
// meaning. When nothing matches, out is left untouched.
bool SdlPlatform::MapKeycode(int32_t keycode, Key& out) const {
    if (auto it = m_Tables.keys.find(keycode); it != m_Tables.keys.end()) {
        out = it->second;
        return true;
    }
    for (const auto& [code, key] : FIXED_KEYS)
        if (code == keycode) {
            out = key;
            return true;
        }
    return false;
}

SdlPlatform::SdlPlatform(PlatformOptions options) : m_Options(std::move(options)) {}

// Teardown runs against the order of creation: the wrapper goes before the SDL renderer it draws
// with, that goes before its window, and SDL itself quits last. The checks let it run after an
// Init that stopped half way.
SdlPlatform::~SdlPlatform() {
    // Another window may have been installed since, and that one must stay.
    if (Window::Get() == this) Window::Install(nullptr);
    for (auto& [id, pad] : m_Pads) SDL_GameControllerClose(pad);
    m_Renderer.reset();
    if (m_SdlRenderer) SDL_DestroyRenderer(m_SdlRenderer);
    if (m_Window) {
        Application::SetUrlOpener({});
        SDL_DestroyWindow(m_Window);
    }
    if (m_SdlStarted) {
        IMG_Quit();
        SDL_Quit();
    }
}

// The text goes to stderr first, so it is not lost where no message box can be shown. SDL allows
// this box even before SDL_Init.
void SdlPlatform::ShowError(const std::string& title, const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

// Must return true before Run is called. On false, whatever was already created stays in the
// members for the destructor to release.
bool SdlPlatform::Init() {
    // Touch and mouse arrive as themselves; no synthetic copies of one as the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Capturing frames implies drawing off-screen, whatever the offscreen option says.
    const bool offscreen = m_Options.offscreen || m_Options.captureFrames > 0;
    // Off-screen needs no display at all: the software renderer draws into memory.
    Uint32 systems = offscreen ? SDL_INIT_EVENTS : SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;
    if (SDL_Init(systems) != 0) {
        Log::Error(std::string("cannot start SDL: ") + SDL_GetError());
        return false;
    }
    m_SdlStarted = true;
    IMG_Init(IMG_INIT_PNG);
    SetBindings(InputBindings::FromJson(Settings::Get().Value(InputBindings::SETTING)));
    SetSecondBindings(InputBindings::SecondFromJson(Settings::Get().Value(InputBindings::SETTING)));
    if (offscreen) {
        m_Renderer = SdlRenderer::CreateOffscreen(m_Options.width, m_Options.height);
        if (!m_Renderer) return false;
        Vec2 size{static_cast<float>(m_Options.width), static_cast<float>(m_Options.height)};
        // The picture fills the whole target without bars, even at a ratio other than 16:9, so
        // Letterbox::Fit is not used here.
        m_Letterbox = {size, size, {0, 0, size.x, size.y}};
        return true;
    }
    m_WindowState.width = m_Options.width;
    m_WindowState.height = m_Options.height;
    m_WindowState.fullscreen = m_Options.fullscreen;
    // The options are already in m_WindowState, so they remain in force when no usable state is
    // saved. A null setting means nothing was saved and earns no warning; any other unusable value
    // does.
    if (m_Options.rememberWindow) {
        const auto& saved = Settings::Get().Value(WindowState::SETTING);
        if (auto state = WindowState::FromJson(saved, m_WindowState)) {
            m_WindowState = *state;
        } else if (!saved.is_null()) {
            Log::Warning("settings: \"window\" is not an object; the window opens at its default size");
        }
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (m_WindowState.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    m_Window = SDL_CreateWindow(m_Options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                m_WindowState.width, m_WindowState.height, flags);
    if (!m_Window) {
        Log::Error(std::string("cannot open a window: ") + SDL_GetError());
        return false;
    }
    // The window was created centred, so this only has to move it when the saved position can be
    // used.
    ApplyRememberedPosition();
    Window::Install(this);
    Input::SetTouchAvailable(SDL_GetNumTouchDevices() > 0);
    SDL_SetWindowMinimumSize(m_Window, 480, 270);
    // A window means a player at a desktop: addresses open in their browser.
    Application::SetUrlOpener([](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) == 0) return true;
        Log::Warning("cannot open " + url + ": " + SDL_GetError());
        return false;
    });
    Uint32 rflags = SDL_RENDERER_ACCELERATED | (m_Options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    m_SdlRenderer = SDL_CreateRenderer(m_Window, -1, rflags);
    if (!m_SdlRenderer) {
        Log::Warning(std::string("no accelerated renderer, drawing in software: ") + SDL_GetError());
        // The second try asks for SDL's software renderer, so a machine without usable
        // acceleration can still play.
        m_SdlRenderer = SDL_CreateRenderer(m_Window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!m_SdlRenderer) {
        Log::Error(std::string("cannot create a renderer: ") + SDL_GetError());
        return false;
    }
    m_Renderer = std::make_unique<SdlRenderer>(m_SdlRenderer);
    SDL_StopTextInput();  // on only while an input field wants it
    // Comes after both renderers exist: it asks the SDL one for its size in pixels and gives the
    // wrapper its output area.
    UpdateMetrics();
    return true;
}

// The window size is in points and the renderer's in pixels. Both are needed, as they differ on
// HiDPI screens.
void SdlPlatform::UpdateMetrics() {
    if (!m_Window) return;
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(m_Window, &ww, &wh);
    SDL_GetRendererOutputSize(m_SdlRenderer, &dw, &dh);
    SetWindowMetrics({static_cast<float>(ww), static_cast<float>(wh)},
                     {static_cast<float>(dw), static_cast<float>(dh)});
}

void SdlPlatform::SetWindowMetrics(Vec2 windowPoints, Vec2 drawablePixels) {
    // A window of 1440x900 points with 2880x1800 pixels gets the area {0, 90, 2880, 1620}, with a
    // 90-pixel bar above and below. Its centre, point (720, 450), then maps to output pixel (1440,
    // 810).
    m_Letterbox = Letterbox::Fit(windowPoints, drawablePixels);
    const Rect& a = m_Letterbox.area;
    if (m_Renderer)
        m_Renderer->SetOutputArea(static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(a.w),
                                  static_cast<int>(a.h));
}

// A saved position that no screen shows any more (a monitor unplugged since) opens centred.
void SdlPlatform::ApplyRememberedPosition() {
    if (!m_WindowState.x || !m_WindowState.y) return;
    const SDL_Rect window{*m_WindowState.x, *m_WindowState.y, m_WindowState.width, m_WindowState.height};
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect bounds, seen;
        // At least 64x64 of the window must show on a single display, enough to find and drag it.
        // A 1280-wide window at x = 1900 on a lone 1920-wide screen shows 20 columns and is
        // refused.
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_IntersectRect(&window, &bounds, &seen) &&
            seen.w >= 64 && seen.h >= 64) {
            SDL_SetWindowPosition(m_Window, window.x, window.y);
            return;
        }
    }
    Log::Info("the saved window position is on no screen; the window opens centred");
    // Forgotten, so that leaving full screen does not move the window back to the lost place.
    m_WindowState.x.reset();
    m_WindowState.y.reset();
}

bool SdlPlatform::IsFullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP consists of more than one bit, one of them shared with
    // exclusive full screen, so the whole mask is compared instead of being tested for non-zero.
    return m_Window &&
           (SDL_GetWindowFlags(m_Window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlPlatform::SetFullscreen(bool fullscreen) {
    if (!m_Window || fullscreen == IsFullscreen()) return;
    if (SDL_SetWindowFullscreen(m_Window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("cannot switch full screen: ") + SDL_GetError());
        return;
    }
    // Recorded only once the switch has worked, so a failed one is not saved.
    m_WindowState.fullscreen = fullscreen;
    m_WindowDirty = true;
    // Back to the window the player had; the geometry the switch reports on its way (the screen's
    // size, late) is not the window's.
    if (!fullscreen) {
        SDL_SetWindowSize(m_Window, m_WindowState.width, m_WindowState.height);
        if (m_WindowState.x && m_WindowState.y)
            SDL_SetWindowPosition(m_Window, *m_WindowState.x, *m_WindowState.y);
    }
    // Until this time NoteWindowChange ignores what SDL reports, so late events of the switch
    // cannot replace the remembered size.
    m_SettleUntil = SDL_GetTicks64() + SETTLE_MS;
    UpdateMetrics();
}

void SdlPlatform::ToggleFullscreen() {
    SetFullscreen(!IsFullscreen());
}

// Geometry changes while full screen are the screen's, not the window's.
void SdlPlatform::NoteWindowChange() {
    // Copies the window's geometry into m_WindowState only when it is the player's own choice: not
    // in full screen, not just after a switch, and not while minimised or maximised. The last
    // normal size and place therefore survive those states.
    if (!m_Window || IsFullscreen() || SDL_GetTicks64() < m_SettleUntil) return;
    const Uint32 flags = SDL_GetWindowFlags(m_Window);
    if (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(m_Window, &x, &y);
    SDL_GetWindowSize(m_Window, &w, &h);
    if (w < WindowState::MIN_WIDTH || h < WindowState::MIN_HEIGHT) return;
    m_WindowState.x = x;
    m_WindowState.y = y;
    m_WindowState.width = w;
    m_WindowState.height = h;
    m_WindowDirty = true;
}

// Called once per pump, so the many move and resize events of a drag handled in one pump lead to
// at most one write.
void SdlPlatform::SaveWindowState() {
    if (!m_WindowDirty) return;
    m_WindowDirty = false;
    if (!m_Options.rememberWindow) return;
    nlohmann::json state = m_WindowState.ToJson();
    // A window dragged away and back to the saved geometry does not cause a write.
    if (Settings::Get().Value(WindowState::SETTING) == state) return;
    Settings::WriteUserValue(WindowState::SETTING, std::move(state));
}

// Keeps the set of controls holding each game key and reports only the change between none and
// some. With Return and keypad Enter both down, Key::Enter goes down at the first press and up at
// the last release. Repeated calls with the same state do nothing, which axis motion depends on.
void SdlPlatform::SetKeySource(Key k, Source src, bool held) {
    auto& sources = m_KeySources[static_cast<size_t>(k)];
    const bool before = !sources.empty();
    if (held)
        sources.insert(src);
    else
        sources.erase(src);
    if (before == !sources.empty()) return;
    const InputDevice from = !held              ? InputDevice::None
                             : IsPadSource(src) ? InputDevice::Gamepad
                                                : InputDevice::Keyboard;
    Input::KeyEvent(k, !sources.empty(), from);
}

// Kind 0 releases all sources. With any other kind the value itself is not compared: the buttons
// and the axes of the given pad are both released. A key that another control still holds stays
// down.
void SdlPlatform::ReleaseSources(uint64_t kind, int32_t pad) {
    for (size_t i = 0; i < m_KeySources.size(); ++i) {
        auto& sources = m_KeySources[i];
        // Keys that were not held are skipped, so they get no stray release event.
        if (sources.empty()) continue;
        std::erase_if(sources, [&](Source s) {
            if (kind == 0) return true;
            return IsPadSource(s) && static_cast<int32_t>((s >> 16) & 0xffffffffu) == pad;
        });
        if (sources.empty()) Input::KeyEvent(static_cast<Key>(i), false);
    }
}

void SdlPlatform::ReleaseAllKeys() {
    // Keys let go while another window had focus would otherwise stay held.
    ReleaseSources(0, 0);
}

void SdlPlatform::OpenPad(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Log::Warning(std::string("cannot open a game controller: ") + SDL_GetError());
        return;
    }
    // The device index only serves for opening. Later events name the pad by its instance id, so
    // that is the key of m_Pads.
    const int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (m_Pads.count(id)) {  // already open (a pad present at start-up is announced once more)
        // SDL counts how often a controller is opened, so this undoes only the second opening and
        // the stored handle stays usable.
        SDL_GameControllerClose(pad);
        return;
    }
    m_Pads[id] = pad;
    const char* name = SDL_GameControllerName(pad);
    Log::Info(std::string("game controller connected: ") + (name ? name : "unnamed"));
    Input::GamepadEvent(true);
}

// Gives a finger its pointer id, counting from 1 because the mouse is pointer 0. With create false
// an unknown finger gets -1, so a motion or release without a press is ignored.
int SdlPlatform::FingerPointer(int64_t fingerId, bool create) {
    if (auto it = m_Fingers.find(fingerId); it != m_Fingers.end()) return it->second;
    if (!create) return -1;
    int id = 1;  // the smallest free id, so pointer ids stay small over a long session
    // Tries ids upwards until no finger has the candidate: with 1 and 3 taken, 1 fails and 2 is
    // returned. The break leaves before the loop's own increment would skip past the free id.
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
                    // The letterbox is refreshed first, and always; NoteWindowChange may decide
                    // that the new size is not worth remembering.
                    UpdateMetrics();
                    NoteWindowChange();
                    break;
                case SDL_WINDOWEVENT_MOVED:
                    NoteWindowChange();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // The releases may go to another window from here on, so they are made up now,
                    // before the engine pauses.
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
            const bool down = e.type == SDL_KEYDOWN;
            if (down && e.key.repeat) break;  // auto-repeat is not a new press
            // The second map while two play; a key let go is always let go there.
            if (auto it = m_SecondTables.keys.find(e.key.keysym.sym); it != m_SecondTables.keys.end())
                if (!down || InputBindings::SecondInUse()) {
                    if (down) Input::NoteKeyboardUsed();
                    SetKeySource(it->second, KeySource(e.key.keysym.sym), down);
                }
            Key k;
            if (!MapKeycode(e.key.keysym.sym, k)) break;
            // Toggles on the press only, or the release would switch straight back. The key still
            // reaches the game afterwards.
            if (down && k == Key::F11) ToggleFullscreen();
            if (down) Input::NoteKeyboardUsed();
            SetKeySource(k, KeySource(e.key.keysym.sym), down);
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
            // Only a press may create a pointer.
            int id = FingerPointer(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            Vec2 p = m_Letterbox.NormalizedToOutput({e.tfinger.x, e.tfinger.y});
            if (e.type == SDL_FINGERMOTION) {
                Input::PointerMove(id, p);
            } else {
                Input::PointerEvent(id, p, e.type == SDL_FINGERDOWN, e.type == SDL_FINGERUP);
                // The id is freed after its release event has been sent, and the next finger down
                // may get it again.
                if (e.type == SDL_FINGERUP) m_Fingers.erase(e.tfinger.fingerId);
            }
            break;
        }
        case SDL_TEXTINPUT:
            Input::TextEvent(e.text.text);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            OpenPad(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Removal events carry the instance id, while the added event carries a device index.
            // The slot is given back even when the pad is not in m_Pads.
            m_PadSlots.Release(e.cdevice.which);
            if (auto it = m_Pads.find(e.cdevice.which); it != m_Pads.end()) {
                SDL_GameControllerClose(it->second);
                m_Pads.erase(it);
                // An unplugged pad sends no releases, so whatever it held is let go here.
                ReleaseSources(2, e.cdevice.which);
                Log::Info("game controller disconnected");
                Input::GamepadEvent(false);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const KeyTables* tables = PadTables(e.cbutton.which);
            if (!tables) break;
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            const Source source = PadSource(e.cbutton.which, e.cbutton.button, false);
            // One button may press a menu key and its bound key under the same source, since each
            // key has its own set. If both are the same key, the set holds the source once and the
            // key still goes down once.
            for (const auto& [button, key] : MENU_PAD_BUTTONS)
                if (button == e.cbutton.button) {
                    if (down) Input::NoteDevice(InputDevice::Gamepad);
                    SetKeySource(key, source, down);
                }
            auto it = tables->padButtons.find(e.cbutton.button);
            if (it == tables->padButtons.end()) break;
            const Key k = ForPadSlot(it->second, tables == &m_Tables && InputBindings::SecondInUse());
            if (k == Key::Count) break;
            if (down) Input::NoteDevice(InputDevice::Gamepad);
            if (down && k == Key::F11) ToggleFullscreen();
            SetKeySource(k, source, down);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const KeyTables* tables = PadTables(e.caxis.which);
            if (!tables) break;
            if (e.caxis.axis == MENU_DOWN_AXIS) {
                const bool held = e.caxis.value > STICK_THRESHOLD;
                if (held) Input::NoteDevice(InputDevice::Gamepad);
                // The control number matches the one the loop below computes for a positive
                // direction, so a binding of the same push to Key::Down shares this source instead
                // of competing with it.
                SetKeySource(Key::Down, PadSource(e.caxis.which, e.caxis.axis * 2 + 1, true), held);
            }
            for (const AxisBinding& b : tables->padAxes) {
                if (b.axis != e.caxis.axis) continue;
                // SDL's y points down, so "-lefty" is the stick pushed up.
                const bool held = b.sign * static_cast<int>(e.caxis.value) > STICK_THRESHOLD;
                if (held) Input::NoteDevice(InputDevice::Gamepad);
                SetKeySource(b.key, PadSource(e.caxis.which, b.axis * 2 + (b.sign > 0), true), held);
            }
            break;
        }
        default:
            break;
    }
}

// Returns false once the window or the engine has asked to quit. Events already waiting are still
// handled first.
bool SdlPlatform::PumpEvents(Engine& engine) {
    bool wanted = Input::TextInputWanted();
    // SDL is told only when the wish changes, not every frame.
    if (wanted != m_TextInput && m_Window) {
        if (wanted)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
    m_TextInput = wanted;
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e, engine);
    SaveWindowState();
    return !m_Quit && !engine.quitRequested;
}

int SdlPlatform::Run(Engine& engine) {
    if (!m_Renderer) {
        Log::Error("platform not started: call Init first");
        return 1;
    }
    // A hook installed by someone else is kept; this is only the default.
    if (!engine.hooks().input) engine.hooks().input = [] { Input::BeginFrame(); };
    if (!engine.hooks().render) Log::Warning("nothing is drawn: no render system installed");
    // Capture uses a fixed step instead of the clock, so the time simulated does not depend on the
    // machine's speed. A quit ends it early, and the frame is still saved if a path is given.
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
        // Measured from the start of one pass to the start of the next, so it includes the time
        // spent drawing and waiting.
        float dt = static_cast<float>((now - last) / freq);
        last = now;
        // Each run gets the full dt, so 3 runs at 1/60 s advance the game by 3/60 s in one pass.
        // The lower bound of 1 keeps a hook returning 0 from stopping the game.
        const int runs = engine.hooks().framesPerTick ? std::max(1, engine.hooks().framesPerTick()) : 1;
        for (int i = 0; i < runs; ++i) engine.Tick(dt);
        // Without vsync (or off-screen) keep to about 240 frames a second rather than spin.
        if (!m_Options.vsync || !m_Window) {
            double spent = (SDL_GetPerformanceCounter() - now) / freq;
            // A pass lasts about 4.17 ms at this rate: after 1 ms of work the remaining 3.17 ms
            // are cut to a delay of 3 ms.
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
