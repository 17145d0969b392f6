// A match played at a desktop: the on-screen controls follow the device in use, the keys show
// once, and the window's focus and the gamepads pause and resume play.
#include "MatchFixture.h"
#include "PadSouth.h"
#include "engine/input/InputBindings.h"
#include "engine/ui/ButtonRow.h"
#include "game/match/Autopilot.h"
#include "game/match/DemoDriver.h"
#include "game/match/KeysHint.h"
#include "game/match/PanelIntro.h"
#include "game/shell/UIController.h"

namespace {

using engine::Input;
using engine::InputDevice;
using engine::Key;

// The fixture does not start a match by itself: tests about the intro call LoadGame and act before
// play, the others call StartMatch. The input helpers spend one frame on the press and another on
// the release, so the game gets to run with the button down and then with it up.
class DesktopPlayTest : public MatchTest {
  protected:
    bool ControlsShown() const { return hud()->panelsGamePlay.panelButtonsController->activeSelf(); }
    // An empty panel reference counts as not shown.
    bool PauseShown() const {
        auto& panel = hud()->panelsGamePlay.panelPause;
        return panel && panel->gameObject().activeSelf();
    }
    // Reads the match state and not the panel, so tests can check that the two agree.
    bool Paused() const { return gc()->State().Paused(); }
    // Pointer 1 acts as a finger; pointer 0 is the mouse, which must not count as a touch.
    void Touch() {
        Input::PointerEvent(1, {5, 5}, true, false);
        Frames(1);
        Input::PointerEvent(1, {5, 5}, false, true);
        Frames(1);
    }
    // The same key can come from either device and mean different things: Escape from the gamepad
    // is its start button and toggles the pause, while Escape from the keyboard shows the panel
    // again.
    void Press(Key k, InputDevice from) {
        Input::KeyEvent(k, true, from);
        Frames(1);
        Input::KeyEvent(k, false, from);
        Frames(1);
    }
    void PressPadSouth() {
        PadSouth(true);
        Frames(1);
        PadSouth(false);
        Frames(1);
    }
    // Needs a loaded game whose intro panel is a PanelIntro. The hint belongs to that scene, so it
    // has to be fetched again after another LoadGame.
    KeysHint* Hint() const {
        return dynamic_cast<PanelIntro*>(hud()->panelsGamePlay.panelIntro.get())->keysHint.get();
    }
};

TEST_F(DesktopPlayTest, ControlsShowForTouchAndHideAfterAKeyOrPadUntilTheNextTouch) {
    StartMatch();
    EXPECT_FALSE(ControlsShown()) << "a desktop without touch shows no controls over the play";

    Input::SetTouchAvailable(true);
    Frames(1);
    EXPECT_TRUE(ControlsShown()) << "a touch screen shows them before anything is pressed";

    // A held control is let go when the controls hide, unless the key holds it too.
    input()->HandlePointerLeftDown();
    // Left is held by the on-screen control alone, jump by the control and, from the next line, by
    // the up arrow too. When the controls hide, left must drop and jump must stay.
    input()->HandlePointerJumpDown();
    Input::KeyEvent(Key::Up, true, InputDevice::Keyboard);
    Frames(1);
    EXPECT_FALSE(ControlsShown());
    EXPECT_FALSE(input()->isPointerLeftDown);
    EXPECT_TRUE(input()->isPointerJumpDown) << "the up arrow still holds jump";
    Input::KeyEvent(Key::Up, false, InputDevice::Keyboard);
    Frames(1);

    Touch();
    EXPECT_TRUE(ControlsShown());
    Press(Key::Right, InputDevice::Gamepad);
    EXPECT_FALSE(ControlsShown());
    Touch();
    EXPECT_TRUE(ControlsShown());
    Input::PointerEvent(0, {5, 5}, true, false);  // the mouse is not a touch, and not a key either
    Frames(1);
    EXPECT_TRUE(ControlsShown());
}

TEST_F(DesktopPlayTest, TheFirstMatchShowsTheKeysOnceAndTheHintGoesAtTheFirstMove) {
    // The hint is already up during the intro, so the test loads the game without running on to
    // the start of play.
    LoadGame();
    KeysHint* hint = Hint();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->gameObject().activeSelf());
    const std::string keys = hint->keysText->text;
    // The parts are searched for one by one, so their order and the separators between them are
    // free to change.
    for (const char* part : {"\u2190 \u2192 move", "\u2191 jump", "A kick", "Esc pause", "1 2 3 skills"})
        EXPECT_NE(keys.find(part), std::string::npos) << keys;
    ASSERT_TRUE(RunUntil([this] { return gc()->gameState == GameState::Start; }, 3.f));
    EXPECT_TRUE(hint->gameObject().activeSelf()) << "it outlasts the one-second intro";
    Press(Key::Right, InputDevice::Keyboard);
    EXPECT_FALSE(hint->gameObject().activeSelf());

    // The next match, and every one after, starts without it.
    LoadGame();
    // Hint() is called anew because the earlier pointer belonged to the scene that was just
    // replaced.
    EXPECT_FALSE(Hint()->gameObject().activeSelf());
}

TEST_F(DesktopPlayTest, TheKeysHintHidesByItselfAndShowsReboundKeys) {
    auto bindings =
        engine::InputBindings::FromJson(nlohmann::json::parse(R"({"keyboard": {"kick": "Space"}})"));
    // Installed before the game loads, so that the rebound key is in place when the hint appears.
    // Kick is the one action the JSON names.
    engine::InputBindings::Install(bindings);
    LoadGame();
    KeysHint* hint = Hint();
    EXPECT_NE(hint->keysText->text.find("Space kick"), std::string::npos) << hint->keysText->text;
    // No key is pressed here, so time alone hides the hint; the extra 0.1 s is a margin of six
    // frames.
    Seconds(hint->showTime + 0.1f);
    EXPECT_FALSE(hint->gameObject().activeSelf());
}

TEST_F(DesktopPlayTest, LosingFocusPausesPlayAndTheMatchWaitsForThePlayer) {
    StartMatch();
    rt->engine.SetApplicationPaused(true);
    Frames(1);
    EXPECT_TRUE(Paused());
    EXPECT_TRUE(PauseShown());
    rt->engine.SetApplicationPaused(false);
    // Half a second of frames, so that a delayed resume would be caught as well.
    Frames(30);
    EXPECT_TRUE(Paused()) << "coming back shows the pause panel, not a running match";
}

TEST_F(DesktopPlayTest, APadLostDuringPlayPausesAndAPadConnectingResumesWhatItPaused) {
    // Before play, a pad coming and going changes nothing.
    LoadGame();
    // The same two events pause the match once play has started; here they come during the intro
    // and must leave no pause behind for later.
    Input::GamepadEvent(true);
    Frames(1);
    Input::GamepadEvent(false);
    Frames(1);
    ASSERT_TRUE(RunUntil([this] { return gc()->gameState == GameState::Start; }, 3.f));
    EXPECT_FALSE(Paused());

    Input::GamepadEvent(true);
    Frames(1);
    EXPECT_FALSE(Paused()) << "a pad plugged in mid-match just takes over";
    Input::GamepadEvent(false);
    Frames(1);
    EXPECT_TRUE(Paused());
    EXPECT_TRUE(PauseShown());
    EXPECT_EQ(engine::Time::timeScale, 0.f);
    // The match is paused because of the lost pad, so a connecting pad may end the pause. The case
    // further down differs in its cause alone: the pause button started it, and the same event
    // must leave it standing.
    Input::GamepadEvent(true);
    Frames(1);
    EXPECT_FALSE(Paused());
    EXPECT_EQ(engine::Time::timeScale, 1.f);
    EXPECT_EQ(Input::LastDevice(), InputDevice::Gamepad) << "the pad drives the human side now";

    // A pause the player chose is theirs to end.
    hud()->ButtonPause();
    Input::GamepadEvent(true);
    Frames(1);
    EXPECT_TRUE(Paused());
}

TEST_F(DesktopPlayTest, APadAloneTogglesThePauseWithStartAndReachesThePanelsButtons) {
    StartMatch();
    Press(Key::Escape, InputDevice::Gamepad);
    ASSERT_TRUE(Paused());
    Press(Key::Escape, InputDevice::Gamepad);
    EXPECT_FALSE(Paused()) << "start again resumes";
    EXPECT_EQ(engine::Time::timeScale, 1.f);

    // The south button (jump) presses the focused button: resume, unless moved along the row.
    auto* row = hud()->panelsGamePlay.panelPause->panelContent->GetComponent<engine::ButtonRow>();
    ASSERT_NE(row, nullptr);
    Press(Key::Escape, InputDevice::Gamepad);
    ASSERT_TRUE(Paused());
    EXPECT_EQ(row->Focused()->gameObject().name, "Resume");
    EXPECT_TRUE(row->Focused()->gameObject().FindChild("FocusRing")->activeSelf());
    PressPadSouth();
    EXPECT_FALSE(Paused());

    Press(Key::Escape, InputDevice::Gamepad);
    // Moves the focus from Resume to its neighbour Home, so that the later check for Resume has
    // something to tell apart.
    Press(Key::Left, InputDevice::Gamepad);
    EXPECT_EQ(row->Focused()->gameObject().name, "Home");
    Press(Key::Up, InputDevice::Keyboard);
    EXPECT_TRUE(Paused()) << "the up arrow is jump, not a press of the panel's buttons";
    Press(Key::Escape, InputDevice::Gamepad);
    EXPECT_FALSE(Paused());
    Frames(30);  // the closing animation
    // The panel was closed with the focus on Home, so finding Resume here shows that opening
    // resets the focus.
    Press(Key::Escape, InputDevice::Gamepad);
    EXPECT_EQ(row->Focused()->gameObject().name, "Resume") << "each pause starts on resume";

    // The keyboard's Escape keeps its meaning: while paused it shows the panel again.
    Press(Key::Escape, InputDevice::Keyboard);
    EXPECT_TRUE(Paused());
}

TEST_F(DesktopPlayTest, InTheDemoAPersonsKeyOrPadPressTakesTheSideBackForGood) {
    struct Case {
        Key key;
        InputDevice from;
    };
    for (Case c : {Case{Key::Right, InputDevice::Keyboard}, Case{Key::Up, InputDevice::Gamepad}}) {
        SCOPED_TRACE(static_cast<int>(c.from));
        engine::GameObject* go = rt->engine.CreateGameObject("Demo");
        // The driver must outlive the scene loads, because it is what carries the person's choice
        // into the next match.
        engine::DontDestroyOnLoad(go);
        auto* demo = go->AddComponent<DemoDriver>();
        StartMatch();
        // The autopilot sits on the player's character and goes with the scene, so it is looked up
        // again after the reload below.
        auto* pilot = player()->GetComponent<Autopilot>();
        Frames(1);
        ASSERT_TRUE(pilot->enabled()) << "the demo drives";
        Press(Key::Escape, c.from);  // pausing is no wish to play
        hud()->ButtonResume();
        Frames(1);
        EXPECT_TRUE(pilot->enabled());

        Input::KeyEvent(c.key, true, c.from);
        Frames(1);
        EXPECT_FALSE(pilot->enabled());
        // Picks the flag that belongs to the pressed key: right for the keyboard case, jump for
        // the gamepad case.
        EXPECT_EQ(c.key == Key::Right ? input()->isPointerRightDown : input()->isPointerJumpDown, true)
            << "what the person holds stays held";
        Input::KeyEvent(c.key, false, c.from);
        Frames(1);
        LoadGame();
        Frames(5);
        EXPECT_FALSE(player()->GetComponent<Autopilot>()->enabled()) << "the next match too";
        EXPECT_TRUE(demo->handedBack());
        // The object survives scene loads, so it is destroyed by hand; otherwise the second round
        // would run with two drivers. The frame after it lets the destruction take effect.
        engine::Destroy(go);
        Frames(1);
    }
}

}  // namespace
