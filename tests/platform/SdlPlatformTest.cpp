/*
 * Feeds made-up SDL events to the platform and checks what the game sees: pointers in output
 * pixels, game keys, typed text and pause calls. Key and pointer events go in through Send and
 * show up in Input after the next BeginFrame, so most checks follow that pair of steps; pause
 * calls reach components while the event is being handled. The Letterbox test covers the
 * arithmetic that the pointer positions rest on. Two tests use SDL's own queue, through PumpEvents
 * and Run, to check how quitting ends the loop.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "TestProcess.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/sdl/Letterbox.h"
#include "engine/platform/sdl/SdlPlatform.h"

using namespace engine;

// Fit centres the largest 16:9 area in the drawable. For 1000 by 1000 the height is 1000 * 9 / 16
// = 562.5, given as 563, and the bar above is 218. The area is in drawable pixels, while the point
// to map is in window points.
TEST(Letterbox, FitsA16By9AreaAndMapsWindowPoints) {
    struct Case {
        Vec2 window, drawable;
        Rect area;
        Vec2 point, output;  // a window point and where it lands in output pixels
    };
    const Case cases[] = {
        {{1280, 720}, {1280, 720}, {0, 0, 1280, 720}, {640, 360}, {640, 360}},
        {{1000, 1000}, {1000, 1000}, {0, 218, 1000, 563}, {0, 218}, {0, 0}},       // bars top and bottom
        {{2000, 720}, {2000, 720}, {360, 0, 1280, 720}, {300, 10}, {-60, 10}},     // bars left and right
        {{1280, 720}, {2560, 1440}, {0, 0, 2560, 1440}, {640, 360}, {1280, 720}},  // HiDPI: points -> pixels
        {{1440, 900}, {2880, 1800}, {0, 90, 2880, 1620}, {720, 450}, {1440, 810}},
    };
    for (const auto& c : cases) {
        Letterbox l = Letterbox::Fit(c.window, c.drawable);
        EXPECT_EQ(l.area, c.area) << c.window.x << "x" << c.window.y;
        // The point is scaled from window to drawable and the area's corner is taken off: (720,
        // 450) doubles to (1440, 900), and less the 90 px bar gives (1440, 810). A point in a bar
        // is not clamped: x = 300 with a 360 px bar gives -60.
        Vec2 out = l.WindowToOutput(c.point);
        EXPECT_NEAR(out.x, c.output.x, 0.5f);
        EXPECT_NEAR(out.y, c.output.y, 0.5f);
    }
}

namespace {

class Pausable : public Component {
  public:
    // Kept in call order, so a test can check both how often and in what sequence the app was
    // paused and resumed.
    std::vector<bool> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    // SDL marks the key-downs it sends while a key is held, and this flag is how they are told
    // from real presses.
    e.key.repeat = repeat;
    return e;
}
// The pad id stays 0, so all these button events come from one pad.
SDL_Event PadButton(Uint32 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = button;
    return e;
}
// SDL gives finger positions as fractions of the window, so x and y run from 0 to 1 and not in
// points.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

}  // namespace

class PlatformEvents : public EngineProcessTest {
  protected:
    void SetUp() override {
        EngineProcessTest::SetUp();
        PlatformOptions o;
        o.offscreen = true;
        platform = std::make_unique<SdlPlatform>(o);
        ASSERT_TRUE(platform->Init());
        engine.sceneManager().CreateLiveScene("Test");
    }
    void Send(const SDL_Event& e) { platform->HandleEvent(e, engine); }
    // Looked up afresh after each BeginFrame instead of being kept, because the list of pointers
    // changes from frame to frame. Null means no pointer has that id.
    const Pointer* PointerById(int id) {
        for (auto& p : Input::Pointers())
            if (p.id == id) return &p;
        return nullptr;
    }
    Engine engine;
    std::unique_ptr<SdlPlatform> platform;
};

TEST_F(PlatformEvents, MouseAndFingersLandInOutputPixelsOfTheLetterbox) {
    // A square window (bars above and below) on a HiDPI screen: 1000 points, 2000 pixels.
    platform->SetWindowMetrics({1000, 1000}, {2000, 2000});
    // A width of 2000 gives a height of 2000 * 9 / 16 = 1125. The remaining 875 px split into
    // bars, 437 of them above.
    EXPECT_EQ(platform->renderer().OutputSize(), Vec2(2000, 1125));
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 500;
    down.button.y = 500;
    Send(down);
    // A quarter of 2000 px is 500, and half of 2000 less the 437 px bar is 563. The mouse is
    // pointer 0, so the fingers get 1 and 2 in the order they land, whatever SDL calls them.
    Send(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f));
    Send(Finger(SDL_FINGERDOWN, 78, 0.75f, 0.5f));
    Input::BeginFrame();
    ASSERT_EQ(Input::Pointers().size(), 3u);
    EXPECT_EQ(PointerById(0)->position, Vec2(1000, 563));  // 437 px of bar above: 1000 - 437
    EXPECT_EQ(PointerById(1)->position, Vec2(500, 563));
    EXPECT_EQ(PointerById(2)->position, Vec2(1500, 563));

    // Fingers keep their pointer while down; a new finger takes the smallest free id.
    Send(Finger(SDL_FINGERMOTION, 78, 0.75f, 0.25f));
    Send(Finger(SDL_FINGERUP, 77, 0.25f, 0.5f));
    Input::BeginFrame();
    EXPECT_EQ(PointerById(2)->position, Vec2(1500, 63));
    // A lifted finger stays listed for the frame of its release, and only after that is its id 1
    // taken by finger 79.
    EXPECT_TRUE(PointerById(1)->releasedThisFrame);
    Send(Finger(SDL_FINGERDOWN, 79, 0.5f, 0.5f));
    Input::BeginFrame();
    ASSERT_NE(PointerById(1), nullptr);
    EXPECT_TRUE(PointerById(1)->pressedThisFrame);

    // Mouse events SDL makes up from touches are not a second pointer.
    SDL_Event fake = down;
    fake.button.which = SDL_TOUCH_MOUSEID;
    // Taken for a real mouse, this would move pointer 0 to x = 20.
    fake.button.x = 10;
    Send(fake);
    Input::BeginFrame();
    EXPECT_EQ(PointerById(0)->position, Vec2(1000, 563));
}

TEST_F(PlatformEvents, KeyboardAndControllerShareKeysUntilTheLastLetsGo) {
    Send(KeyEvent(SDL_KEYDOWN, SDLK_LEFT));
    Send(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Left));
    // Two devices hold Left at this point, so the first release must not let it go.
    Send(KeyEvent(SDL_KEYUP, SDLK_LEFT));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKey(Key::Left));  // the pad still holds it
    Send(PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_LEFT));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKey(Key::Left));

    struct Case {
        Uint8 button;
        Key key;
    };
    for (Case c :
         {Case{SDL_CONTROLLER_BUTTON_A, Key::Up}, Case{SDL_CONTROLLER_BUTTON_X, Key::A},
          Case{SDL_CONTROLLER_BUTTON_START, Key::Escape}, Case{SDL_CONTROLLER_BUTTON_BACK, Key::Escape},
          Case{SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::Num1},
          Case{SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::Num2}, Case{SDL_CONTROLLER_BUTTON_Y, Key::Num3}}) {
        // Each button is released before the next is pressed. Start and Back both map to Escape,
        // so a held Start would keep the press of Back from being new.
        Send(PadButton(SDL_CONTROLLERBUTTONDOWN, c.button));
        Input::BeginFrame();
        EXPECT_TRUE(Input::GetKeyDown(c.key));
        EXPECT_EQ(Input::KeyDownDevice(c.key), InputDevice::Gamepad);
        Send(PadButton(SDL_CONTROLLERBUTTONUP, c.button));
        Input::BeginFrame();
        EXPECT_FALSE(Input::GetKey(c.key));
    }

    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // Close to the end of the axis, which goes up to 32767; the 2000 sent later is small enough to
    // count as let go.
    axis.caxis.value = 30000;
    Send(axis);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKey(Key::Right));
    axis.caxis.value = 2000;  // back near the centre
    Send(axis);
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKey(Key::Right));

    // Auto-repeat is not a new press; the phone's back key is Escape.
    Send(KeyEvent(SDL_KEYDOWN, SDLK_a));
    Input::BeginFrame();
    // The real release comes first, so if the repeat that follows were taken for a press, A would
    // show as held.
    Send(KeyEvent(SDL_KEYUP, SDLK_a));
    Send(KeyEvent(SDL_KEYDOWN, SDLK_a, true));
    Send(KeyEvent(SDL_KEYDOWN, SDLK_AC_BACK));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKey(Key::A));
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    EXPECT_EQ(Input::KeyDownDevice(Key::Escape), InputDevice::Keyboard);
}

TEST_F(PlatformEvents, APadsSouthButtonAlsoConfirmsAndItsDownReachesTheMenus) {
    // South is jump and the menus' confirm at once; the d-pad's up stays up alone.
    Send(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Up));
    EXPECT_EQ(Input::KeyDownDevice(Key::Enter), InputDevice::Gamepad);
    Send(PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKey(Key::Up));
    EXPECT_FALSE(Input::GetKey(Key::Enter));
    Send(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_UP));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Up));
    EXPECT_FALSE(Input::GetKey(Key::Enter));
    // No frame is begun here; the release is taken in together with the d-pad's next press.
    Send(PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_UP));

    Send(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN));
    Input::BeginFrame();
    EXPECT_EQ(Input::KeyDownDevice(Key::Down), InputDevice::Gamepad);
    Send(PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_DOWN));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKey(Key::Down));

    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    axis.caxis.value = 30000;  // SDL's y points down
    Send(axis);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Down));
    EXPECT_FALSE(Input::GetKey(Key::Up));
    // The stick goes from one end to the other without an event near the centre, so this single
    // event has to release Down and press Up.
    axis.caxis.value = -30000;
    Send(axis);
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKey(Key::Down));
    EXPECT_TRUE(Input::GetKey(Key::Up)) << "pushed up is still jump";
}

TEST_F(PlatformEvents, DigitKeysOfBothRowsAreTheSkillKeysAndMarkTheKeyboardInUse) {
    EXPECT_FALSE(Input::KeyboardInUse());
    Send(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_Y));
    Input::BeginFrame();
    EXPECT_FALSE(Input::KeyboardInUse()) << "a pad is not a keyboard";
    // Y presses Num3 as well, so it is let go before the digit 3 has to show up as a new press.
    Send(PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_Y));
    struct Case {
        SDL_Keycode code;
        Key key;
    };
    for (Case c : {Case{SDLK_1, Key::Num1}, Case{SDLK_2, Key::Num2}, Case{SDLK_3, Key::Num3},
                   Case{SDLK_KP_1, Key::Num1}, Case{SDLK_KP_2, Key::Num2}, Case{SDLK_KP_3, Key::Num3}}) {
        Send(KeyEvent(SDL_KEYDOWN, c.code));
        Input::BeginFrame();
        EXPECT_TRUE(Input::GetKeyDown(c.key)) << c.code;
        Send(KeyEvent(SDL_KEYUP, c.code));
        Input::BeginFrame();
    }
    EXPECT_TRUE(Input::KeyboardInUse());
}

TEST_F(PlatformEvents, FocusPausesTheAppAndReleasesHeldKeys) {
    auto* p = engine.CreateGameObject("P")->AddComponent<Pausable>();
    Send(KeyEvent(SDL_KEYDOWN, SDLK_RIGHT));
    Input::BeginFrame();
    SDL_Event w{};
    w.type = SDL_WINDOWEVENT;
    w.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No key-up for Right is sent, just as a window without focus would not get one; losing focus
    // must release the key, or it would stay down.
    Send(w);
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKey(Key::Right));
    w.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    Send(w);
    // One call for the loss and one for the return, already made by the time Send comes back.
    EXPECT_EQ(p->calls, (std::vector<bool>{true, false}));

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The event holds a fixed array, so the copy is bounded by its size. The letter takes two
    // bytes in UTF-8, which shows that text is not cut to single bytes.
    SDL_strlcpy(text.text.text, "é", sizeof text.text.text);
    Send(text);
    Input::BeginFrame();
    EXPECT_EQ(Input::TypedText(), "é");

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Before the quit event the pump says to go on. Afterwards it returns false although nothing
    // new is queued, so the platform remembers the request.
    EXPECT_TRUE(platform->PumpEvents(engine));
    Send(quit);
    EXPECT_FALSE(platform->PumpEvents(engine));
}

TEST_F(PlatformEvents, ClosingTheWindowPausesTheAppBeforeTheRunEnds) {
    auto* p = engine.CreateGameObject("P")->AddComponent<Pausable>();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Queued before Run starts, since Run blocks and reads its events itself; without it the loop
    // would have nothing to end it.
    SDL_PushEvent(&quit);
    EXPECT_EQ(platform->Run(engine), 0);
    // Exactly one pause and no resume, so components get their chance to save before Run returns.
    EXPECT_EQ(p->calls, std::vector<bool>{true});
}
