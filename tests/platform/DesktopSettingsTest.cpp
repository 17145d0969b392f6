// What the desktop platform keeps in the player's settings file: the key map and the window.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestProcess.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputBindings.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/sdl/WindowState.h"
#include "engine/store/Settings.h"

using namespace engine;

namespace {

// A data folder of its own, so the settings read and written are this test's.
class DesktopSettingsTest : public EngineProcessTest {
  protected:
    // The base class sets up first, then the environment variable is pointed at a folder named
    // after the process id, so test processes running side by side don't share one. Reload comes
    // last: it has to run with the variable already changed to pick up this folder instead of the
    // player's own.
    void SetUp() override {
        EngineProcessTest::SetUp();
        if (const char* v = std::getenv("PITCHSIDE_DATA_DIR")) saved = v;
        dir = std::filesystem::temp_directory_path() / ("pitchside-desktop-" + std::to_string(getpid()));
        // A folder left behind by an earlier process with the same id would bring its old settings
        // file along, so it is cleared first; remove_all accepts a path that does not exist.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        setenv("PITCHSIDE_DATA_DIR", dir.c_str(), 1);
        Settings::Reload();
    }
    // Undoes SetUp in reverse. The platform is destroyed while the folder and the variable are
    // still in place, so nothing it does on the way out can meet the player's real data folder.
    void TearDown() override {
        platform.reset();
        if (saved)
            setenv("PITCHSIDE_DATA_DIR", saved->c_str(), 1);
        else
            unsetenv("PITCHSIDE_DATA_DIR");
        std::filesystem::remove_all(dir);
        // Settings are held process-wide, so an empty set replaces what this test loaded;
        // otherwise its bindings would still be in force for a later test in the same process.
        Settings::Install(Settings());
        EngineProcessTest::TearDown();
    }
    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before Reload reads it. The key map tests call this before StartPlatform.
    void WriteSettings(const std::string& text) {
        std::ofstream(dir / Settings::FILE_NAME) << text;
        Settings::Reload();
    }
    // Returns the raw text without parsing it, so even a file that is not JSON can be compared
    // exactly. If the file cannot be opened the result is an empty string.
    std::string ReadSettings() const {
        std::ifstream in(dir / Settings::FILE_NAME);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Kept apart from SetUp so that a test can write its settings, or start an SDL subsystem,
    // before the platform exists. It returns void because ASSERT_TRUE needs that.
    void StartPlatform() {
        PlatformOptions o;
        o.offscreen = true;
        platform = std::make_unique<SdlPlatform>(o);
        ASSERT_TRUE(platform->Init());
    }
    // Hands the event straight to the platform without going through SDL's queue. Its effect on
    // keys is looked at after the next Input::BeginFrame.
    void Send(const SDL_Event& e) { platform->HandleEvent(e, engine); }
    void SendKey(SDL_Keycode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = code;
        Send(e);
    }
    // The pad argument is SDL's instance id of the controller. Tests that don't care which pad is
    // pressed leave it at 0, so their presses and releases come from the same one.
    void SendButton(Uint8 button, bool down, SDL_JoystickID pad = 0) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = button;
        e.cbutton.which = pad;
        Send(e);
    }
    // Which game key a physical key or button presses now (Count: none).
    template <class F>
    Key Pressed(F press) {
        // GetKeyDown tells of presses new in the current frame, so a frame has to begin between
        // the press and the search.
        press(true);
        Input::BeginFrame();
        Key found = Key::Count;
        // The loop doesn't stop at the first hit: when one press sets several game keys, the one
        // latest in the enumeration is returned.
        for (int k = 0; k < static_cast<int>(Key::Count); ++k)
            if (Input::GetKeyDown(static_cast<Key>(k))) found = static_cast<Key>(k);
        // The release gets a frame of its own, so the next call starts with nothing held and its
        // press counts as new.
        press(false);
        Input::BeginFrame();
        return found;
    }
    Key ForKey(SDL_Keycode code) {
        return Pressed([&](bool down) { SendKey(code, down); });
    }
    Key ForButton(Uint8 button, SDL_JoystickID pad = 0) {
        return Pressed([&](bool down) { SendButton(button, down, pad); });
    }

    std::filesystem::path dir;
    // Empty means the variable was not set at all, which differs from set to an empty string;
    // TearDown unsets it in the first case and writes the old value back in the second.
    std::optional<std::string> saved;
    // Declared before the platform, so it is destroyed after it.
    Engine engine;
    std::unique_ptr<SdlPlatform> platform;
};

}  // namespace

TEST_F(DesktopSettingsTest, TheKeyMapComesFromTheSettingsFileAndABadNameFallsBackToItsDefault) {
    // A binding in the file replaces the defaults for that action instead of adding to them, and
    // actions not named keep theirs. So W and Keypad 8 both jump while the up arrow does nothing,
    // F5 takes over from 1, and Right and Return work as usual. "NoSuchKey" leaves the left arrow
    // in place.
    WriteSettings(R"({"bindings": {
        "keyboard": {"kick": "Space", "jump": ["W", "Keypad 8"], "left": "NoSuchKey", "skill1": "F5"},
        "gamepad": {"kick": "b", "pause": "+nosuchaxis", "left": ["dpleft", "+leftx"], "right": "-leftx"}}})");
    StartPlatform();
    struct KeyCase {
        SDL_Keycode code;
        Key key;
    };
    for (KeyCase c :
         {KeyCase{SDLK_SPACE, Key::A}, KeyCase{SDLK_w, Key::Up}, KeyCase{SDLK_KP_8, Key::Up},
          KeyCase{SDLK_LEFT, Key::Left}, KeyCase{SDLK_F5, Key::Num1}, KeyCase{SDLK_RIGHT, Key::Right},
          KeyCase{SDLK_a, Key::Count}, KeyCase{SDLK_UP, Key::Count}, KeyCase{SDLK_1, Key::Count},
          KeyCase{SDLK_RETURN, Key::Enter}}) {
        SCOPED_TRACE(SDL_GetKeyName(c.code));
        EXPECT_EQ(ForKey(c.code), c.key);
    }
    EXPECT_TRUE(Log::Contains("bad binding for left (keyboard): no key \"NoSuchKey\"", LogLevel::Warning));
    // Kick has moved from X to B, so X must now press nothing.
    EXPECT_EQ(ForButton(SDL_CONTROLLER_BUTTON_B), Key::A);
    EXPECT_EQ(ForButton(SDL_CONTROLLER_BUTTON_X), Key::Count);
    EXPECT_EQ(ForButton(SDL_CONTROLLER_BUTTON_START), Key::Escape)
        << "the bad pause binding keeps its default";
    EXPECT_TRUE(Log::Contains("bad binding for pause (gamepad)", LogLevel::Warning));

    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // Far to the left on an axis that runs from -32768 to 32767. The file binds "right" to
    // "-leftx" and "left" to "+leftx", so this push has to hold Right.
    axis.caxis.value = -30000;
    Send(axis);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKey(Key::Right)) << "the stick's directions are swapped";
    EXPECT_FALSE(Input::GetKey(Key::Left));

    // Hints read the map that is in force, with the bad names put right.
    EXPECT_EQ(InputBindings::Current().Label("kick"), "Space");
    // U+2190 is a left arrow: the label comes from the default key that stood in for the bad name.
    EXPECT_EQ(InputBindings::Current().Label("left"), "\u2190");
}

TEST_F(DesktopSettingsTest, TwoPlayersShareTheKeyboardAndTheFirstTwoPadsAndAThirdPadIsIgnored) {
    // The second player's map is overridden piece by piece too: kick moves to Left Shift, the bad
    // jump name leaves W in place, and on the pad jump moves to B.
    WriteSettings(R"({"bindings": {"second": {"keyboard": {"kick": "Left Shift", "jump": "NoSuchKey"},
                                              "gamepad": {"jump": "b"}}}})");
    StartPlatform();
    struct KeyCase {
        SDL_Keycode code;
        Key alone, versus;  // what it presses for one player, and while two play
    };
    InputBindings::SetSecondInUse(false);
    // Each key is pressed in both modes, with no restart in between, so the switch has to take
    // effect at once. Left Shift does nothing alone and is Kick2 in versus, while Right Ctrl gives
    // VersusKick either way.
    for (KeyCase c :
         {KeyCase{SDLK_d, Key::D, Key::Right2}, KeyCase{SDLK_LSHIFT, Key::Count, Key::Kick2},
          KeyCase{SDLK_w, Key::W, Key::Jump2}, KeyCase{SDLK_RCTRL, Key::VersusKick, Key::VersusKick},
          KeyCase{SDLK_SPACE, Key::Space, Key::Space}, KeyCase{SDLK_1, Key::Num1, Key::Skill1_2},
          KeyCase{SDLK_9, Key::VersusSkill2, Key::VersusSkill2}}) {
        SCOPED_TRACE(SDL_GetKeyName(c.code));
        InputBindings::SetSecondInUse(false);
        EXPECT_EQ(ForKey(c.code), c.alone);
        InputBindings::SetSecondInUse(true);
        EXPECT_EQ(ForKey(c.code), c.versus);
    }
    EXPECT_TRUE(Log::Contains("bad binding for jump (keyboard): no key \"NoSuchKey\"", LogLevel::Warning));
    // Pressed() names the last key of the enumeration held: A presses the first map's kick too,
    // which no one reads while two play.
    EXPECT_EQ(ForKey(SDLK_a), Key::Left2);

    // The first pad to press plays the arrows side, the second the other; a third does nothing
    // until one of the two leaves, and then takes its place.
    EXPECT_EQ(ForButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, 10), Key::Left);
    EXPECT_EQ(ForButton(SDL_CONTROLLER_BUTTON_X, 10), Key::VersusKick);
    EXPECT_EQ(ForButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 10), Key::VersusSkill1)
        << "the arrows side's own skills";
    EXPECT_EQ(ForButton(SDL_CONTROLLER_BUTTON_Y, 11), Key::Skill3_2);
    EXPECT_EQ(ForButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, 11), Key::Left2);
    // B comes from the "second" gamepad map in the file, which shows that pad 11 uses the second
    // player's bindings.
    EXPECT_EQ(ForButton(SDL_CONTROLLER_BUTTON_B, 11), Key::Jump2);
    EXPECT_EQ(ForButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, 12), Key::Count);
    SDL_Event gone{};
    gone.type = SDL_CONTROLLERDEVICEREMOVED;
    // For a removal, SDL puts the instance id in this field, the same id the button events carry,
    // so it frees the place held by pad 10.
    gone.cdevice.which = 10;
    Send(gone);
    // Pad 12 was turned away a moment ago and now gets the arrows side, while pad 11 keeps the
    // side it had.
    EXPECT_EQ(ForButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, 12), Key::Left);
    EXPECT_EQ(ForButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, 11), Key::Left2);

    // One player: every pad plays on the one map, as before.
    InputBindings::SetSecondInUse(false);
    // Pad 11 held the second side until now, and pad 13 has not been seen before; with one player
    // both reach the first map.
    EXPECT_EQ(ForButton(SDL_CONTROLLER_BUTTON_X, 11), Key::A);
    EXPECT_EQ(ForButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, 13), Key::Left);
}

TEST_F(DesktopSettingsTest, TheWindowStateIsWrittenBesideTheOtherSettingsAndReadBack) {
    WriteSettings(R"({"backend": "http://example.test", "bindings": {"keyboard": {"kick": "Space"}}})");
    WindowState state;
    state.width = 1600;
    state.height = 900;
    state.x = 40;
    state.y = -20;  // a screen above the main one
    state.fullscreen = true;
    ASSERT_TRUE(Settings::WriteUserValue(WindowState::SETTING, state.ToJson()));

    // Loading again makes the checks below depend on what reached the file, not on values still in
    // memory.
    Settings::Reload();
    auto back = WindowStateFromJson(Settings::Get().Value(WindowState::SETTING));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 1600);
    EXPECT_EQ(back->height, 900);
    EXPECT_EQ(back->x, 40);
    EXPECT_EQ(back->y, -20);
    EXPECT_TRUE(back->fullscreen);
    EXPECT_EQ(Settings::Get().String("backend"), "http://example.test") << "the player's other keys stay";
    EXPECT_EQ(Settings::Get().Value("bindings")["keyboard"]["kick"], "Space");
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.json.tmp"));

    // A file the player broke is left alone, and nothing is claimed saved.
    std::ofstream(dir / Settings::FILE_NAME) << "{ not json";
    EXPECT_FALSE(Settings::WriteUserValue(WindowState::SETTING, state.ToJson()));
    EXPECT_EQ(ReadSettings(), "{ not json");
    EXPECT_TRUE(Log::Contains("not a JSON object", LogLevel::Warning));
}

TEST_F(DesktopSettingsTest, AStoredWindowStateIsReadAsFarAsItMakesSense) {
    const WindowState fallback;
    struct Case {
        const char* json;
        bool restored;
        int width, height;
        bool positioned, fullscreen;
    };
    // Width and height stand or fall together: 99999 by 600 gives 1280 by 720, though 600 is
    // accepted in the first case. An x without a y gives no position, and a fullscreen of 1 is not
    // a boolean, so it stays false. JSON that is not an object gives no state at all.
    const Case cases[] = {
        {R"({"width": 1000, "height": 600, "x": 5, "y": 6, "fullscreen": false})", true, 1000, 600, true,
         false},
        {R"({"width": 100, "height": 50, "fullscreen": true})", true, 1280, 720, false, true},  // too small
        {R"({"width": 99999, "height": 600})", true, 1280, 720, false, false},
        {R"({"width": "wide", "height": 600, "x": 5})", true, 1280, 720, false, false},  // half a position
        {R"({"fullscreen": 1})", true, 1280, 720, false, false},
        {R"([1280, 720])", false, 0, 0, false, false},
        {R"(null)", false, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto s = WindowState::FromJson(nlohmann::json::parse(c.json), fallback);
        ASSERT_EQ(s.has_value(), c.restored);
        // Without a state there is nothing to compare; the other columns of those cases are
        // fillers.
        if (!s) continue;
        EXPECT_EQ(s->width, c.width);
        EXPECT_EQ(s->height, c.height);
        EXPECT_EQ(s->x.has_value(), c.positioned);
        EXPECT_EQ(s->fullscreen, c.fullscreen);
    }
}

TEST_F(DesktopSettingsTest, APadPluggedInIsOpenedAndItsRemovalLetsGoOfWhatItHeld) {
    // A virtual pad needs this subsystem running. SDL counts its users, so each way out of the
    // test after this point gives the reference back with SDL_QuitSubSystem.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << SDL_GetError();
    StartPlatform();
    // Attached after the platform has started, so that the pad arrives as a plug-in event and not
    // as one already present.
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    if (device < 0) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        GTEST_SKIP() << "no virtual pads here: " << SDL_GetError();
    }
    // The attach event waits in SDL's own queue, so it is pumped from there instead of being
    // passed to Send.
    platform->PumpEvents(engine);
    Input::BeginFrame();
    EXPECT_EQ(Input::GamepadCount(), 1);
    EXPECT_TRUE(Input::GamepadConnectedThisFrame());
    EXPECT_EQ(Input::LastDevice(), InputDevice::Gamepad);

    SDL_Event jump{};
    jump.type = SDL_CONTROLLERBUTTONDOWN;
    // Attaching returned a device index, but button events name a pad by its instance id, so the
    // index is translated.
    jump.cbutton.which = SDL_JoystickGetDeviceInstanceID(device);
    jump.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    Send(jump);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKey(Key::Up));

    // The pad goes while A is still down and no button-up is sent, so Up can be let go only
    // through the removal.
    SDL_JoystickDetachVirtual(device);
    platform->PumpEvents(engine);
    Input::BeginFrame();
    EXPECT_EQ(Input::GamepadCount(), 0);
    EXPECT_TRUE(Input::GamepadDisconnectedThisFrame());
    EXPECT_FALSE(Input::GetKey(Key::Up)) << "a pad pulled out holds no key";
    // The platform goes before the test gives up the subsystem, so the controller code it uses is
    // still running while it is destroyed. The reset in TearDown then has nothing to do.
    platform.reset();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}
