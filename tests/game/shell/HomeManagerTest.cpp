/*
 * Checks the home screen by sending it what a player or another scene would send: key presses,
 * button calls and events, then reading panel states, preferences, sounds and the log. SetUp wires
 * five panels, the exit objects and three level buttons into a HomeManager and lets one frame
 * pass, in which it starts and registers its listeners. Choosing a level ends in the "LevelBot"
 * preference, which is why the band rule of TournamentController::SetLevelCPUData is tested here
 * as well.
 */
#include <set>

#include "ShellFixture.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "game/collection/PanelChooseCharacter.h"
#include "game/shell/HomeManager.h"
#include "game/tournament/TournamentController.h"

namespace {

class HomeManagerTest : public ShellTest {
  protected:
    void SetUp() override {
        process.seed = 7;
        ShellTest::SetUp();
        sound = AddSoundManager();
        // The fields are filled after the component is added but before the first frame, since its
        // start already uses them to attach listeners.
        home = scene->CreateGameObject("Home")->AddComponent<HomeManager>();
        home->panelSetting = setting = AddPanel("Setting");
        home->panelChooseLevel = level = AddPanel("Level");
        home->panelChooseCharacter = character = AddPanel("Character");
        home->panelTournament = tournament = AddPanel("Tournament");
        home->panelShop = shop = AddPanel("Shop");
        home->panelExit = exitPanel = scene->CreateGameObject("Exit");
        home->splaceExit = exitScreen = scene->CreateGameObject("ExitScreen");
        // Both start hidden, so a test that finds one active knows the home screen opened it.
        exitPanel->SetActive(false);
        exitScreen->SetActive(false);
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* go = scene->CreateGameObject("Level" + std::to_string(i));
            levelImages[i] = go->AddComponent<engine::Image>();
            home->btnsLevel.push_back(go->AddComponent<engine::Button>());
        }
        Frames(1);  // first start: listeners, music, first-time key
    }

    float Alpha(int i) const { return levelImages[i]->color.a; }
    // The default of -1 tells "nothing was drawn" from level 0, which is a valid result.
    int LevelBot() const { return engine::Prefs::Get().GetInt("LevelBot", -1); }

    SoundManager* sound = nullptr;
    HomeManager* home = nullptr;
    UIController *setting, *level, *character, *tournament, *shop;
    engine::GameObject *exitPanel, *exitScreen;
    engine::Image* levelImages[3] = {};
};

TEST_F(HomeManagerTest, StartPlaysTheMenuMusicAndMarksTheFirstVisitOnce) {
    EXPECT_TRUE(sound->musicMainSource->IsPlaying());
    EXPECT_TRUE(sound->musicMainSource->loop());
    EXPECT_EQ(sound->musicMainSource->clip().path(), "bg");
    EXPECT_EQ(engine::Prefs::Get().GetInt("FirstTimeEnterGame", -1), 1);

    // 5 is a value the home screen does not write itself, so a second marking would show by
    // turning it back into 1.
    engine::Prefs::Get().SetInt("FirstTimeEnterGame", 5);
    home->CheckAndSaveFirstTimeEnterGame();
    EXPECT_EQ(engine::Prefs::Get().GetInt("FirstTimeEnterGame", -1), 5);
}

TEST_F(HomeManagerTest, StoredMusicOffStartsTheTuneSilently) {
    // Stored before the second home starts, as its start reads the setting. The tune must still
    // play, at volume 0, and not be left out.
    engine::Prefs::Get().SetInt("StateMusic", 0);
    auto* second = scene->CreateGameObject("Home2")->AddComponent<HomeManager>();
    Frames(1);
    EXPECT_TRUE(sound->musicMainSource->IsPlaying());
    EXPECT_EQ(sound->musicMainSource->volume(), 0.f);
    engine::Destroy(&second->gameObject());
}

TEST_F(HomeManagerTest, BackKeyClosesOnlyTheFirstOpenPanelThenShowsTheExitPanel) {
    // The panels open before the key press and the one expected to close, null when none is open.
    struct Case {
        std::vector<UIController*> open;
        UIController* closed;
    };
    // The rows follow the order of precedence: setting, level, character, tournament, shop. With
    // setting, level and shop open, one press closes setting and leaves the other two.
    const std::vector<Case> cases = {
        {{setting, level, shop}, setting},
        {{level, character, tournament}, level},
        {{character, shop}, character},
        {{tournament, shop}, tournament},
        {{shop}, shop},
        {{}, nullptr},
    };
    for (const Case& c : cases) {
        // All rows share the same panels, so what the previous row left open has to be closed
        // first.
        for (UIController* p : {setting, level, character, tournament, shop})
            p->gameObject().SetActive(false);
        for (UIController* p : c.open) p->gameObject().SetActive(true);
        exitPanel->SetActive(false);

        PressKey(engine::Key::Escape);

        for (UIController* p : c.open)
            EXPECT_EQ(p->gameObject().activeSelf(), p != c.closed) << p->gameObject().name;
        // The exit panel appears in every row, also when the press has just closed another panel.
        EXPECT_TRUE(exitPanel->activeSelf());
    }
}

TEST_F(HomeManagerTest, BackKeyOnTheExitScreenHidesItRestoresLandscapeAndOpensNothing) {
    exitScreen->SetActive(true);
    PressKey(engine::Key::Escape);
    EXPECT_FALSE(exitScreen->activeSelf());
    EXPECT_FALSE(exitPanel->activeSelf());
    EXPECT_TRUE(engine::Log::Contains("Screen orientation: landscape left"));

    // A key held down acts once.
    engine::Input::KeyEvent(engine::Key::Escape, true);
    Frames(3);
    engine::Input::KeyEvent(engine::Key::Escape, false);
    // With the exit screen gone, the same key now takes its ordinary way and shows the exit panel.
    EXPECT_TRUE(exitPanel->activeSelf());
}

TEST_F(HomeManagerTest, ChooseLevelHighlightsTheBandClampedToThreeAndDrawsALevelOfIt) {
    int before = Taps();
    // 5 lies beyond the three images, so it is clamped to the last one, index 2. Its levels run
    // from 2 * 3 = 6 to 8, and since one is drawn at random the test checks the range.
    EventDispatcher::Instance().PostEvent(EventID::ChooseLevel, 5);
    EXPECT_FLOAT_EQ(Alpha(0), 150.f / 255.f);
    EXPECT_FLOAT_EQ(Alpha(1), 150.f / 255.f);
    EXPECT_FLOAT_EQ(Alpha(2), 1.f);
    EXPECT_GE(LevelBot(), 6);
    EXPECT_LE(LevelBot(), 8);
    EXPECT_EQ(Taps(), before + 1);

    // Choosing another band moves the highlight: the image lit before is dimmed again.
    EventDispatcher::Instance().PostEvent(EventID::ChooseLevel, 0);
    EXPECT_FLOAT_EQ(Alpha(0), 1.f);
    EXPECT_FLOAT_EQ(Alpha(2), 150.f / 255.f);
    EXPECT_LE(LevelBot(), 2);
}

TEST_F(HomeManagerTest, ChooseLevelWithoutArgumentOnlyDims) {
    // Made fully opaque first, so that the dimming is visible on at least this image.
    levelImages[1]->color = engine::Color::White();
    int before = Taps();
    EventDispatcher::Instance().PostEvent(EventID::ChooseLevel);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Alpha(i), 150.f / 255.f);
    // Without an argument no level is drawn and no tap is played, so the preference stays unset.
    EXPECT_EQ(LevelBot(), -1);
    EXPECT_EQ(Taps(), before);
}

TEST(SetLevelCPUData, DrawsEveryLevelOfTheBandAndNothingElse) {
    // This test has no fixture, so it installs its own preferences in memory and takes them away
    // at the end.
    engine::Prefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
    // A fixed seed makes every run draw the same levels.
    engine::Random::Seed(11);
    struct Case {
        int band;
        std::set<int> levels;
    };
    // A band from 0 up covers the levels band * 3 to band * 3 + 2, so 1 gives 3, 4 and 5. A
    // negative band gives level 0 alone.
    for (const Case& c :
         {Case{-1, {0}}, Case{-7, {0}}, Case{0, {0, 1, 2}}, Case{1, {3, 4, 5}}, Case{2, {6, 7, 8}}}) {
        std::set<int> seen;
        for (int i = 0; i < 200; ++i) {
            TournamentController::SetLevelCPUData(c.band);
            seen.insert(engine::Prefs::Get().GetInt("LevelBot", -1));
        }
        // Comparing sets checks both directions: no level outside the band was drawn, and in 200
        // draws none of its levels was missed.
        EXPECT_EQ(seen, c.levels) << c.band;
    }
    engine::Prefs::Install(nullptr);
}

TEST_F(HomeManagerTest, FirstMatchAsksForACharacterOnceConfirmed) {
    // Nothing has been chosen yet and the default character is selected, so play leads to the
    // character panel first.
    home->ButtonPlayOneMatch();
    EXPECT_TRUE(character->gameObject().activeSelf());
    EXPECT_FALSE(level->gameObject().activeSelf());

    int before = Taps();
    home->ButtonChooseCharacter();
    EXPECT_FALSE(character->gameObject().activeSelf());
    EXPECT_TRUE(level->gameObject().activeSelf());
    EXPECT_EQ(Taps(), before + 1);  // the level panel's open; the character panel closes silently
    EXPECT_EQ(engine::Prefs::Get().GetInt("FirstChooseCharacter", -1), 1);

    // Closed by hand so that the next check shows the second play opening it again, this time
    // without the detour.
    level->gameObject().SetActive(false);
    home->ButtonPlayOneMatch();
    EXPECT_TRUE(level->gameObject().activeSelf());
    EXPECT_FALSE(character->gameObject().activeSelf());
}

TEST_F(HomeManagerTest, AnotherSelectedCharacterSkipsTheChoice) {
    // A selected character other than the default counts as a choice already made, and the key for
    // the first choice stays unwritten.
    GameConfig::SetDataElementSelected(ElementType::Character, 3);
    home->ButtonPlayOneMatch();
    EXPECT_TRUE(level->gameObject().activeSelf());
    EXPECT_FALSE(character->gameObject().activeSelf());
    EXPECT_FALSE(engine::Prefs::Get().HasKey("FirstChooseCharacter"));
}

TEST_F(HomeManagerTest, TheConfirmButtonAndTheMainButtonsAreWiredAtStart) {
    auto* ok = scene->CreateGameObject("OK")->AddComponent<engine::Button>();
    auto* settings = scene->CreateGameObject("Settings")->AddComponent<engine::Button>();
    auto* choice = AddPanel<PanelChooseCharacter>("Choice");
    choice->btnOK = ok;
    auto* second = scene->CreateGameObject("Home2")->AddComponent<HomeManager>();
    second->panelChooseCharacter = choice;
    second->panelChooseLevel = level;
    second->panelSetting = setting;
    second->btnSetting = settings;
    // The first home goes before the second one starts. Both share the level and setting panels,
    // so what opens below must be the second one's doing.
    engine::Destroy(&home->gameObject());
    Frames(1);

    settings->onClick.Invoke();
    EXPECT_TRUE(setting->gameObject().activeSelf());
    ok->onClick.Invoke();
    EXPECT_TRUE(level->gameObject().activeSelf());
    EXPECT_EQ(engine::Prefs::Get().GetInt("FirstChooseCharacter", -1), 1);
}

TEST_F(HomeManagerTest, InMainMenuOpensTheRequestedPanel) {
    EventDispatcher::Instance().PostEvent(EventID::InMainMenu, PanelID::Shop);
    EXPECT_TRUE(shop->gameObject().activeSelf());
    EXPECT_FALSE(tournament->gameObject().activeSelf());

    // The tournament is loaded (or its absence reported) before its panel opens.
    EventDispatcher::Instance().PostEvent(EventID::InMainMenu, 1);
    EXPECT_TRUE(tournament->gameObject().activeSelf());
    // This scene has no TournamentController. Its absence is logged and does not keep the panel
    // from opening.
    EXPECT_TRUE(engine::Log::Contains("no TournamentController"));

    // Both panels are closed so that the unknown id 7 would be noticed if it opened either.
    tournament->gameObject().SetActive(false);
    shop->gameObject().SetActive(false);
    EventDispatcher::Instance().PostEvent(EventID::InMainMenu, 7);
    EXPECT_FALSE(shop->gameObject().activeSelf());
    EXPECT_FALSE(tournament->gameObject().activeSelf());
}

TEST_F(HomeManagerTest, DestroyedHomeStopsListening) {
    // The counts of one prove that start registered the listeners; without them the zeros below
    // would say nothing.
    EXPECT_EQ(EventDispatcher::Instance().ListenerCount(EventID::ChooseLevel), 1);
    EXPECT_EQ(EventDispatcher::Instance().ListenerCount(EventID::InMainMenu), 1);
    engine::Destroy(&home->gameObject());
    Frames(1);
    EXPECT_EQ(EventDispatcher::Instance().ListenerCount(EventID::ChooseLevel), 0);
    EXPECT_EQ(EventDispatcher::Instance().ListenerCount(EventID::InMainMenu), 0);
    EventDispatcher::Instance().PostEvent(EventID::ChooseLevel, 1);  // nobody left to answer
    EXPECT_EQ(LevelBot(), -1);
}

TEST_F(HomeManagerTest, QuitGameAsksTheEngineToStop) {
    // Checked first, so that the request seen afterwards comes from QuitGame.
    EXPECT_FALSE(engine->quitRequested);
    home->QuitGame();
    EXPECT_TRUE(engine->quitRequested);
}

}  // namespace
