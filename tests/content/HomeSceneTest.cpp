/*
 * Runs the home and start-up scenes in a real engine and checks what the player would see, what is
 * stored in the preferences and which scene is active. The fixture wires the UI, tweens and
 * renderer to the engine, and its helpers send input events and then tick frames so that the scene
 * can answer them. Most tests set preferences first where they need them, call LoadHome, and then
 * tap widgets by name or press keys. The preferences, the log and the input state are global, so
 * what a test stores before loading is what the scene finds.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "PadSouth.h"
#include "TestProcess.h"
#include "content/HomeScene.h"
#include "content/StartupScene.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/ScreenOrientation.h"
#include "engine/json/Json.h"
#include "engine/platform/headless/HeadlessRenderer.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/ButtonRow.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AppInfo.h"
#include "game/collection/DataCommon.h"
#include "game/collection/HeadSkinManager.h"
#include "game/collection/ShopManager.h"
#include "game/common/EventDispatcher.h"
#include "game/common/GameConfig.h"
#include "game/online/PanelShop.h"
#include "game/online/PlayFabUserData.h"
#include "game/shell/HomeManager.h"
#include "game/shell/LoadSceneManager.h"
#include "game/shell/Loading1.h"
#include "game/shell/SettingManager.h"
#include "game/shell/SoundManager.h"
#include "game/tournament/TournamentController.h"

namespace {

// The real "Home" and start-up scenes, loaded through the scene manager and driven by pointer
// presses at their buttons' places, headless at 60 frames per second.
class HomeSceneTest : public GameProcessTest {
  protected:
    static constexpr float kDt = 1.f / 60.f;

    // The engine has to exist before the UI, tweens and renderer can be installed in it, and the
    // scenes are registered before a test asks for one by name. Nothing is loaded here, so a test
    // can still change the preferences first.
    void SetUp() override {
        process.seed = 3;
        GameProcessTest::SetUp();
        engine = std::make_unique<engine::Engine>();
        ui.Install(*engine);
        engine::TweenManager::Install(*engine);
        render.Install(*engine, headless);
        // The UI is drawn as an overlay of the render system, so swapping the renderer with a
        // later Install still leaves the overlay to draw through whichever renderer it is handed.
        render.AddOverlay([this](engine::IRenderer& r) { ui.Draw(r); });
        auto& scenes = engine->sceneManager();
        scenes.RegisterScene("Startup", BuildStartupScene);
        scenes.RegisterScene("Home", BuildHomeScene);
        // A single marker object takes the place of the match, so reaching it can be told from the
        // active scene's name without building a pitch.
        scenes.RegisterScene("Game", [](engine::Scene& s) { s.CreateGameObject("MatchMarker"); });
        // The run's sound manager, as an earlier scene leaves it; a copy a scene brings gives way.
        scenes.persistentScene().CreateGameObject("SoundManager")->AddComponent<SoundManager>();
    }
    // Members are destroyed in reverse order of declaration, so without this reset the engine
    // would outlive ui, headless and render, which were installed in it. It also goes before the
    // base fixture takes down its own part.
    void TearDown() override {
        engine.reset();
        GameProcessTest::TearDown();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Tick(kDt);
    }
    // Adding one half rounds to the nearest whole frame: 0.1 s gives 6.5 and so 6 frames, 0.4 s
    // gives 24.5 and so 24.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }
    // Loads the scene and fetches its manager after two ticks, which give the load and the first
    // updates time to run. A failed ASSERT leaves only this helper, not the test that called it.
    // Calling it again replaces the scene and refreshes the home pointer.
    void LoadHome() {
        engine->sceneManager().LoadScene("Home");
        Frames(2);
        home = engine::FindObjectOfType<HomeManager>();
        ASSERT_NE(home, nullptr);
    }
    std::string ActiveScene() const { return engine->sceneManager().activeScene()->name(); }
    // Looks in the active scene, so the result belongs to that scene and must be fetched again
    // after a load. The tests check it for null where the widget may be absent.
    engine::GameObject* Find(const char* name) const {
        return engine->sceneManager().activeScene()->Find(name);
    }

    // A press and release at the middle of the named widget, then time for what it opens.
    void Tap(const char* name, float settle = 0.4f) {
        // A widget that exists but is hidden, itself or through a parent, fails here with its name
        // instead of turning into a press that lands on something else.
        engine::GameObject* go = Find(name);
        ASSERT_NE(go, nullptr) << name;
        ASSERT_TRUE(go->activeInHierarchy()) << name;
        // The layout is brought up to date first, so the centre read below is where the widget
        // stands now, even if a panel has just opened or the output size has changed.
        ui.Layout();
        auto* rt = go->GetComponent<engine::RectTransform>();
        engine::Vec2 at = rt->canvas()->CanvasToScreen(rt->WorldCenter());
        // Press and release are split by a tick, so the UI sees the button down in one frame and
        // up in the next. Sent together, they would leave no frame in which the pointer is held.
        engine::Input::PointerEvent(0, at, true, false);
        Frames(1);
        engine::Input::PointerEvent(0, at, false, true);
        Frames(1);
        Seconds(settle);
    }
    // Holds the key for one frame, then leaves 24 frames for a panel to open or close. The device
    // is passed on because the same key may come from a keyboard or a pad.
    void Press(engine::Key k, engine::InputDevice from) {
        engine::Input::KeyEvent(k, true, from);
        Frames(1);
        engine::Input::KeyEvent(k, false, from);
        Seconds(0.4f);
    }
    // The pad's counterpart of Press, with the same one-frame hold and the same settling time.
    void PressPadSouth() {
        PadSouth(true);
        Frames(1);
        PadSouth(false);
        Seconds(0.4f);
    }
    // Where a widget shows, in output pixels (y down), with its own and its parents' scale.
    static engine::Rect ScreenRect(engine::GameObject& go) {
        // Corners 0 and 2 lie opposite each other, but the canvas and the output may run in
        // different vertical directions, so either can be the upper one. Taking the minimum and
        // the absolute difference settles that: (100, 300) and (200, 250) give x 100, y 250, width
        // 100, height 50.
        auto* rt = go.GetComponent<engine::RectTransform>();
        engine::Vec2 c[4];
        rt->GetWorldCorners(c);
        engine::Vec2 a = rt->canvas()->CanvasToScreen(c[0]), b = rt->canvas()->CanvasToScreen(c[2]);
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    // The comparisons are strict, so rectangles that only share an edge do not overlap: one from x
    // 0 with width 10 and one starting at x 10 fail the test 10 < 10.
    static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    }
    // An empty reference counts as not shown. Only the panel's own flag is read, not its parents',
    // which differs from the check in Tap.
    bool Shown(const engine::Ref<UIController>& panel) const {
        return panel && panel->gameObject().activeSelf();
    }
    // The fallback of -1 lies below the hard band, so a level that was never stored fails the
    // checks for 6 or more.
    int LevelBot() const { return engine::Prefs::Get().GetInt("LevelBot", -1); }

    std::unique_ptr<engine::Engine> engine;
    engine::UiSystem ui;
    engine::HeadlessRenderer headless{{1920, 1080}};
    engine::RenderSystem render;
    // A plain pointer into the loaded home scene. It dangles once that scene is replaced, so tests
    // that load again have to look it up anew.
    HomeManager* home = nullptr;
};

TEST_F(HomeSceneTest, EveryPanelIsWiredAndHiddenBehindTheMainMenu) {
    LoadHome();
    // The list holds addresses of the references, so each check reads the manager's own member and
    // an unwired one is caught before it is followed.
    for (auto* panel : {&home->panelSetting, &home->panelChooseLevel, &home->panelChooseCharacter,
                        &home->panelTournament, &home->panelShop}) {
        ASSERT_TRUE(*panel);
        EXPECT_FALSE((*panel)->gameObject().activeSelf()) << (*panel)->gameObject().name;
        EXPECT_TRUE((*panel)->panelContent);
    }
    EXPECT_TRUE(Shown(home->panelHome));
    ASSERT_TRUE(home->panelExit);
    EXPECT_FALSE(home->panelExit->activeSelf());
    EXPECT_EQ(home->btnsLevel.size(), 3u);
    EXPECT_NE(engine::FindObjectOfType<TournamentController>(), nullptr);
    // Searches the warnings for the word, so a lookup that failed quietly while the scene was
    // built is caught even if no check above touches it.
    EXPECT_FALSE(engine::Log::Contains("missing", engine::LogLevel::Warning));
}

// On a first play the character panel comes before the level panel. The pick must reach both the
// head skin manager and the selected element in GameConfig, and the band chosen by button must
// still be stored when the match scene becomes active.
TEST_F(HomeSceneTest, FirstSingleMatchGoesThroughTheCharacterAndTheChosenBandToTheMatch) {
    LoadHome();
    Tap("ButtonPlayOneMatch");
    EXPECT_TRUE(Shown(home->panelChooseCharacter));
    Tap("Character3");
    EXPECT_EQ(DataCommon::s_Instance()->GetSkinByType<HeadSkinManager>()->CurrentIndex(), 3);
    EXPECT_EQ(GameConfig::GetDataElementSelected(ElementType::Character), 3);
    Tap("ButtonOK");
    EXPECT_FALSE(Shown(home->panelChooseCharacter));
    ASSERT_TRUE(Shown(home->panelChooseLevel));
    // A first opening: the easiest band and the first skill.
    EXPECT_LE(LevelBot(), 2);
    // The chosen band's button is fully opaque and the others are dimmed to 150/255, about 0.59,
    // so the two alphas show which one is selected.
    EXPECT_FLOAT_EQ(home->btnsLevel[0]->targetGraphic->color.a, 1.f);
    EXPECT_EQ(engine::Prefs::Get().GetString("SkillChoosed"), R"({"listSkillChoosed":[0]})");
    EXPECT_TRUE(Find("ItemSkill0")->FindChild("Choose")->activeSelf());

    Tap("ButtonHard");
    EXPECT_GE(LevelBot(), 6);
    EXPECT_LE(LevelBot(), 8);
    EXPECT_FLOAT_EQ(home->btnsLevel[2]->targetGraphic->color.a, 1.f);
    EXPECT_FLOAT_EQ(home->btnsLevel[0]->targetGraphic->color.a, 150.f / 255.f);

    // Six frames are enough to change the scene, and the shorter wait stops soon after the switch.
    Tap("ButtonContinue", 0.1f);
    EXPECT_EQ(engine::Prefs::Get().GetString("GameMode"), "0");
    EXPECT_GE(LevelBot(), 6);  // the chosen band stays
    EXPECT_EQ(ActiveScene(), "Game");
}

TEST_F(HomeSceneTest, ArrowsAndEnterAloneLeadFromTheMenuThroughThePanelsToAMatch) {
    LoadHome();
    // Names the button that has the focus in the topmost row. With no row, or no focus in it, the
    // answer is a word that matches no button, so a lost focus reads as a plain mismatch instead
    // of a crash.
    const auto focus = [] {
        engine::ButtonRow* row = engine::ButtonRow::Top();
        return row && row->Focused() ? row->Focused()->gameObject().name : std::string("none");
    };
    const auto key = [this](engine::Key k) { Press(k, engine::InputDevice::Keyboard); };
    EXPECT_EQ(focus(), "ButtonPlayOneMatch");
    key(engine::Key::Enter);
    ASSERT_TRUE(Shown(home->panelChooseCharacter)) << "a first play picks a character first";
    EXPECT_EQ(focus(), "ButtonOK");
    // Going up from OK lands on the last-named character tile, and Enter there picks it without
    // closing the panel. Down and Enter then confirm through OK.
    key(engine::Key::Up);
    EXPECT_EQ(focus(), "Character7");
    key(engine::Key::Enter);
    EXPECT_EQ(GameConfig::GetDataElementSelected(ElementType::Character), 7);
    key(engine::Key::Down);
    key(engine::Key::Enter);
    ASSERT_TRUE(Shown(home->panelChooseLevel));
    EXPECT_FALSE(Shown(home->panelChooseCharacter));
    EXPECT_EQ(focus(), "ButtonContinue");

    // The back key keeps its order (the panel closes, then the exit question); staying gives the
    // menu back its focus.
    key(engine::Key::Escape);
    EXPECT_FALSE(Shown(home->panelChooseLevel));
    ASSERT_TRUE(home->panelExit->activeSelf());
    EXPECT_EQ(focus(), "ButtonStay");
    key(engine::Key::Enter);
    EXPECT_FALSE(home->panelExit->activeSelf());
    EXPECT_EQ(focus(), "ButtonPlayOneMatch");
    // The character was picked the first time round, so the same button now leads straight to the
    // level panel.
    key(engine::Key::Enter);
    ASSERT_TRUE(Shown(home->panelChooseLevel));

    // Up to the skills, up to the bands, over to hard; down past the skills to PLAY.
    for (auto [k, expected] :
         {std::pair{engine::Key::Up, "ItemSkill3"}, std::pair{engine::Key::Up, "ButtonNormal"},
          std::pair{engine::Key::Right, "ButtonHard"}}) {
        // Each step is checked on its own, because a wrong landing early on would otherwise show
        // up only as a wrong button at the end of the path.
        key(k);
        EXPECT_EQ(focus(), expected);
    }
    key(engine::Key::Enter);
    EXPECT_GE(LevelBot(), 6);
    for (auto [k, expected] :
         {std::pair{engine::Key::Down, "ItemSkill5"}, std::pair{engine::Key::Down, "ButtonVersus"},
          std::pair{engine::Key::Left, "ButtonContinue"}}) {
        key(k);
        EXPECT_EQ(focus(), expected);
    }
    EXPECT_TRUE(Find("ButtonContinue")->FindChild("FocusRing")->activeSelf());
    key(engine::Key::Enter);
    EXPECT_EQ(engine::Prefs::Get().GetString("GameMode"), "0");
    EXPECT_GE(LevelBot(), 6);
    EXPECT_EQ(ActiveScene(), "Game");
}

// The preferences are written before the scene loads, since the panel takes its opening state from
// them. FirstChooseCharacter at 1 skips the character panel, and level 7 falls in the hard band of
// 6 to 8, so the third button must be lit without a tap.
TEST_F(HomeSceneTest, TheLevelPanelBringsBackTheStoredBandAndTogglesOnlyOwnedSkills) {
    engine::Prefs::Get().SetInt("FirstChooseCharacter", 1);
    engine::Prefs::Get().SetInt("LevelBot", 7);
    LoadHome();
    Tap("ButtonPlayOneMatch");
    ASSERT_TRUE(Shown(home->panelChooseLevel));
    EXPECT_GE(LevelBot(), 6);
    EXPECT_FLOAT_EQ(home->btnsLevel[2]->targetGraphic->color.a, 1.f);

    Tap("ItemSkill0");  // owned from the start: unchosen
    EXPECT_EQ(engine::Prefs::Get().GetString("SkillChoosed"), R"({"listSkillChoosed":[]})");
    EXPECT_FALSE(Find("ItemSkill0")->FindChild("Choose")->activeSelf());
    Tap("ItemSkill3");  // not bought: nothing happens
    EXPECT_EQ(engine::Prefs::Get().GetString("SkillChoosed"), R"({"listSkillChoosed":[]})");
    // A tap on a skill that is not owned must not even create its key, or it could later pass for
    // a purchase.
    EXPECT_FALSE(engine::Prefs::Get().HasKey("MySkill3"));

    Tap("ButtonContinue", 0.1f);
    EXPECT_EQ(ActiveScene(), "Game");
}

TEST_F(HomeSceneTest, SettingsSwitchesAndTheBackKeyWorkOnTheRealPanels) {
    LoadHome();
    Tap("ButtonSetting");
    ASSERT_TRUE(Shown(home->panelSetting));
    // The manager holds the panel as a UIController, so the cast both proves the concrete type and
    // gives access to the icon checked below.
    auto* settings = dynamic_cast<SettingManager*>(home->panelSetting.get());
    ASSERT_NE(settings, nullptr);
    Tap("ButtonSound");
    // The fallback is -1, so 0 here means that the switch really stored the off state.
    EXPECT_EQ(engine::Prefs::Get().GetInt("StateSound", -1), 0);
    EXPECT_EQ(settings->soundIconImage->sprite->path, "art/ui/icon_sound_off.svg");

    // One press of the back key does two things: it closes the settings and brings up the exit
    // question.
    engine::Input::KeyEvent(engine::Key::Escape, true);
    Frames(1);
    engine::Input::KeyEvent(engine::Key::Escape, false);
    Seconds(0.4f);
    EXPECT_FALSE(Shown(home->panelSetting));
    ASSERT_TRUE(home->panelExit->activeSelf());

    Tap("ButtonStay");
    EXPECT_FALSE(home->panelExit->activeSelf());
    EXPECT_FALSE(engine->quitRequested);

    // The back key asks again while the question shows; from a pad, start is the back key.
    Press(engine::Key::Escape, engine::InputDevice::Gamepad);
    ASSERT_TRUE(home->panelExit->activeSelf());
    Press(engine::Key::Escape, engine::InputDevice::Keyboard);
    EXPECT_TRUE(home->panelExit->activeSelf());
    EXPECT_FALSE(engine->quitRequested);
    Tap("ButtonStay");

    // A pad reaches its buttons: the focus starts on staying, left and south quit.
    home->panelExit->SetActive(true);
    // The panel is switched on directly, so a tick is run to let its buttons take the focus before
    // the pad is pressed.
    Frames(1);
    PressPadSouth();
    EXPECT_FALSE(home->panelExit->activeSelf());
    EXPECT_FALSE(engine->quitRequested);
    home->panelExit->SetActive(true);
    Frames(1);
    Press(engine::Key::Left, engine::InputDevice::Gamepad);
    PressPadSouth();
    EXPECT_TRUE(engine->quitRequested);
    // The flag is cleared so that the tap on the quit button has to set it again by itself.
    engine->quitRequested = false;
    Tap("ButtonQuit");
    EXPECT_TRUE(engine->quitRequested);
}

// Compares screen rectangles after layout, so anchors, scale and aspect ratio all count. The
// shapes are 16:9 at two sizes, a wide 21:9 and a narrow 4:3, where widgets tied to opposite edges
// come closest together.
TEST_F(HomeSceneTest, ThePromotionStripKeepsClearOfTheMenusOtherTopWidgetsAtEveryWindowShape) {
    LoadHome();
    // Three tiles as a full list gives them, with their names.
    engine::GameObject* strip = Find("AppInfo");
    ASSERT_NE(strip, nullptr);
    auto* info = strip->GetComponent<AppInfo>();
    for (int i = 0; i < AppInfo::MAX_TILES; ++i) info->data1->Instantiate(strip);
    struct Shape {
        float w, h;
    };
    for (Shape shape : {Shape{1920, 1080}, Shape{2520, 1080}, Shape{1440, 1080}, Shape{1280, 720}}) {
        SCOPED_TRACE(std::to_string(shape.w) + "x" + std::to_string(shape.h));
        engine::Canvas::SetOutputSize({shape.w, shape.h});
        // Changing the output size alone does not move the rectangles read below, so the layout
        // runs again for each shape.
        ui.Layout();
        std::vector<engine::Rect> tiles;
        for (auto& tile : strip->children()) {
            tiles.push_back(ScreenRect(*tile));
            for (auto& part : tile->children()) tiles.push_back(ScreenRect(*part));
        }
        // Each tile gives two rectangles, its own and that of its one child. The count guards the
        // loops below, which would pass on an empty list without comparing anything.
        ASSERT_EQ(tiles.size(), 2u * AppInfo::MAX_TILES);
        for (const char* other : {"ButtonSetting", "ButtonMoreGames", "CoinBar", "Logo"}) {
            engine::GameObject* go = Find(other);
            ASSERT_NE(go, nullptr) << other;
            const engine::Rect widget = ScreenRect(*go);
            for (const engine::Rect& r : tiles) EXPECT_FALSE(Overlap(r, widget)) << other;
            // Everything on the screen.
            EXPECT_GE(widget.x, 0) << other;
            EXPECT_LE(widget.x + widget.w, shape.w) << other;
        }
        for (const engine::Rect& r : tiles) EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.y + r.h <= shape.h);
    }
    // The output size is static and outlives this test, so the fixture's usual size is put back.
    engine::Canvas::SetOutputSize({1920, 1080});
}

// The screen is opened twice, so the second pass also shows that the first way back left the menu
// in a state from which it can open again.
TEST_F(HomeSceneTest, TheMoreGamesButtonShowsThePortraitExitScreenAndBothWaysBackRestoreLandscape) {
    LoadHome();
    ASSERT_TRUE(home->splaceExit);
    EXPECT_FALSE(home->splaceExit->activeSelf());
    for (bool backKey : {true, false}) {
        SCOPED_TRACE(backKey ? "back key" : "close button");
        Tap("ButtonMoreGames");
        ASSERT_TRUE(home->splaceExit->activeSelf());
        EXPECT_EQ(engine::ScreenOrientation::Requested(), engine::Orientation::Portrait);
        if (backKey) {
            engine::Input::KeyEvent(engine::Key::Escape, true);
            // Escape is consumed by the portrait screen here. Elsewhere the same key raises the
            // exit question, which is why that panel is checked as well.
            Frames(1);
            engine::Input::KeyEvent(engine::Key::Escape, false);
            Frames(1);
        } else {
            Tap("ButtonCloseMoreGames");
        }
        EXPECT_FALSE(home->splaceExit->activeSelf());
        EXPECT_FALSE(home->panelExit->activeSelf()) << "leaving the exit screen opens nothing";
        EXPECT_EQ(engine::ScreenOrientation::Requested(), engine::Orientation::LandscapeLeft);
    }
}

TEST_F(HomeSceneTest, ShopAndTournamentPanelsOpenAndCloseFromTheirButtons) {
    LoadHome();
    struct Case {
        const char* button;
        // A pointer to a member lets one loop body serve both panels and read the reference afresh
        // from the manager each time.
        engine::Ref<UIController> HomeManager::*panel;
    };
    for (Case c : {Case{"ButtonShop", &HomeManager::panelShop},
                   Case{"ButtonPlayTournament", &HomeManager::panelTournament}}) {
        Tap(c.button);
        ASSERT_TRUE(Shown(home->*c.panel)) << c.button;
        // The search starts at the open panel, so a button of the same name in another panel
        // cannot be picked by mistake. That is also why the press is sent by hand and not through
        // Tap, which searches the whole scene.
        engine::GameObject* close = (home->*c.panel)->gameObject().FindDescendant("ButtonClose");
        ASSERT_NE(close, nullptr);
        ui.Layout();
        auto* rt = close->GetComponent<engine::RectTransform>();
        engine::Vec2 at = rt->canvas()->CanvasToScreen(rt->WorldCenter());
        engine::Input::PointerEvent(0, at, true, false);
        Frames(1);
        engine::Input::PointerEvent(0, at, false, true);
        Seconds(0.5f);
        EXPECT_FALSE(Shown(home->*c.panel)) << c.button;
    }
}

// The shop's header shows the stored profile; the player renames themselves by typing into it.
TEST_F(HomeSceneTest, TheShopHeaderShowsTheProfileAndTypingANameRenamesThePlayer) {
    // The profile is stored before the scene loads, so the header finds it when it opens. The 2 is
    // the avatar index, which the header must turn into the third picture of the shared list.
    engine::Prefs::Get().SetString("LOCAL_USER_DATA",
                                   engine::json::ToJson(PlayFabUserData("Ada", "", 0, -1, 2, 0, 0)));
    LoadHome();
    Tap("ButtonShop");
    auto* header = engine::FindObjectOfType<PanelShop>();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->userName->text, "Ada");
    EXPECT_EQ(header->userAvatar->sprite, DataCommon::s_Instance()->listAvatar[2]);

    Tap("NameField");
    auto press = [this](engine::Key k) {
        engine::Input::KeyEvent(k, true);
        Frames(1);
        engine::Input::KeyEvent(k, false);
        Frames(1);
    };
    // Three presses take away the three letters of the old name; with fewer, the typed text would
    // be joined to what is left.
    for (int i = 0; i < 3; ++i) press(engine::Key::Backspace);
    engine::Input::TextEvent("Zed");
    Frames(1);
    // Enter ends the editing, and the new name is then read back from the stored profile, not from
    // the field on screen.
    press(engine::Key::Enter);
    auto stored = engine::json::FromJson<PlayFabUserData>(engine::Prefs::Get().GetString("LOCAL_USER_DATA"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->userName, "Zed");
    // Renaming rewrites the whole stored profile, so a field the player did not touch must survive
    // it.
    EXPECT_EQ(stored->userPublisherData.idAvatar, 2);
}

// The result's SHOP button: home is loaded and asked for the shop, which opens with the coins.
TEST_F(HomeSceneTest, TheShopFromAMatchResultOpensOnTheHomeScreenShowingTheCoins) {
    LoadHome();
    // The coins are stored after the first load, so the labels can show 640 only if the second
    // home scene reads them anew.
    engine::Prefs::Get().SetInt("DataTotalCoin", 640);
    auto* loader = LoadSceneManager::s_Instance();
    ASSERT_NE(loader, nullptr);
    // The callback posts the request for the shop, so it has to reach the new scene's manager. The
    // pointer from the first load belongs to the scene being replaced and is looked up again after
    // the wait.
    loader->LoadScene(SceneEnum::Home,
                      [] { EventDispatcher::Instance().PostEvent(EventID::InMainMenu, PanelID::Shop); });
    Seconds(0.5f);
    home = engine::FindObjectOfType<HomeManager>();
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(Shown(home->panelShop));
    auto* shop = ShopManager::Instance();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->txtTotalCoin->text, "640");
    auto* corner = Find("CoinBar")->GetComponentInChildren<engine::Text>();
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->gameObject().name, "TotalCoin");
    EXPECT_EQ(corner->text, "640");

    // A player's purchase with the pointer: Kofi (200) from the heads tab.
    Seconds(1);
    // Tabs show their state by tint: 1 for the open one and 120/255, about 0.47, for the rest. The
    // same two buttons are checked before and after the tap to see them change over.
    EXPECT_FLOAT_EQ(shop->listButtonShop[2]->targetGraphic->color.r, 120.f / 255.f);
    Tap("TabCharacter");
    EXPECT_FLOAT_EQ(shop->listButtonShop[2]->targetGraphic->color.r, 1.f);
    EXPECT_FLOAT_EQ(shop->listButtonShop[0]->targetGraphic->color.r, 120.f / 255.f);
    // The third list holds the heads, in step with the third tab button, and entry 1 is the item
    // bought here. Its own unlock button is pressed by position because the other items have one
    // too.
    ShopItemInfo* kofi = shop->listItemShop[2].itemShop.at(1).get();
    ASSERT_NE(kofi, nullptr);
    ui.Layout();
    auto* rt = kofi->btnUnlock->GetComponent<engine::RectTransform>();
    engine::Vec2 at = rt->canvas()->CanvasToScreen(rt->WorldCenter());
    engine::Input::PointerEvent(0, at, true, false);
    Frames(1);
    engine::Input::PointerEvent(0, at, false, true);
    Seconds(1);
    // The price comes off once, 640 - 200 = 440, and the stored total, the shop's label and the
    // menu's corner label must all agree.
    EXPECT_EQ(engine::Prefs::Get().GetInt("DataTotalCoin"), 440);
    EXPECT_EQ(shop->txtTotalCoin->text, "440");
    EXPECT_EQ(corner->text, "440");
    // Buying equips the head, so the skin manager's index moves to 1, while the character selected
    // in GameConfig stays at 0. Picking on the character panel, by contrast, changes both.
    EXPECT_EQ(GameConfig::GetDataElementSelected(ElementType::Character), 0);
    auto* heads = DataCommon::s_Instance()->GetSkinByType<HeadSkinManager>();
    EXPECT_EQ(heads->CurrentIndex(), 1);
    EXPECT_TRUE(heads->IsUnlocked(1));
}

TEST_F(HomeSceneTest, StartupFillsTheBarThenLetsHomeIn) {
    engine->sceneManager().LoadScene("Startup");
    Frames(2);
    auto* loading = engine::FindObjectOfType<Loading1>();
    ASSERT_NE(loading, nullptr);
    EXPECT_FLOAT_EQ(loading->delayStart, 0.3f);
    EXPECT_FLOAT_EQ(loading->duration, 1.5f);
    EXPECT_FLOAT_EQ(loading->delay, 0.3f);
    ASSERT_TRUE(loading->image);
    Seconds(1.0f);
    EXPECT_GT(loading->image->fillAmount, 0.2f);
    EXPECT_LT(loading->image->fillAmount, 0.8f);
    EXPECT_EQ(ActiveScene(), "Startup");
    Seconds(1.3f);
    EXPECT_EQ(ActiveScene(), "Home");
    EXPECT_NE(engine::FindObjectOfType<HomeManager>(), nullptr);
}

// Draws both screens with the SDL renderer off-screen: every picture and the font must load.
// With PITCHSIDE_CAPTURE_DIR set, the frames are saved there as PNGs to look at.
TEST_F(HomeSceneTest, ScreensRenderOffscreenWithEveryPicture) {
    auto sdl = engine::SdlRenderer::CreateOffscreen(1280, 720);
    // A machine without a usable off-screen renderer skips the test instead of failing it.
    if (!sdl) GTEST_SKIP() << "no off-screen SDL renderer here";
    render.Install(*engine, *sdl);
    const char* dir = std::getenv("PITCHSIDE_CAPTURE_DIR");
    auto capture = [&](const std::string& name) {
        if (dir) {
            EXPECT_TRUE(sdl->SaveFrame(std::string(dir) + "/" + name + ".png"));
        }
    };
    engine->sceneManager().LoadScene("Startup");
    Seconds(1.2f);
    capture("startup");
    Seconds(1.2f);  // the start-up scene lets "Home" in
    home = engine::FindObjectOfType<HomeManager>();
    ASSERT_NE(home, nullptr);
    capture("home");
    struct Shot {
        const char* name;
        engine::Ref<UIController> HomeManager::*panel;
    };
    for (Shot s :
         {Shot{"home_level", &HomeManager::panelChooseLevel},
          Shot{"home_character", &HomeManager::panelChooseCharacter},
          Shot{"home_settings", &HomeManager::panelSetting}, Shot{"home_shop", &HomeManager::panelShop}}) {
        (home->*s.panel)->OpenPanel();
        Seconds(0.4f);
        capture(s.name);
        (home->*s.panel)->gameObject().SetActive(false);
    }
    home->panelExit->SetActive(true);
    Frames(2);
    capture("home_exit");
    // Loading trouble is looked for in the log, not in the pixels: an entry of a level other than
    // Info fails with its text.
    for (const auto& e : engine::Log::Entries()) EXPECT_EQ(e.level, engine::LogLevel::Info) << e.text;
    // The SDL renderer is local to this test and is gone before TearDown runs, so the render
    // system is pointed back at the fixture's own renderer first.
    render.Install(*engine, headless);
}

}  // namespace

namespace {

// A store that cannot write says so at the foot of the menu; a healthy one shows nothing.
TEST_F(HomeSceneTest, AStoreThatCannotWriteShowsANoticeOnTheMenu) {
    LoadHome();
    EXPECT_EQ(Find("StoreNotice"), nullptr);
    // The text given to the memory store is the failure it reports, which makes a write error
    // possible without a real disk.
    engine::Prefs::Install(
        std::make_unique<engine::MemoryPreferenceStore>(std::string("database or disk is full (code 13)")));
    // The first home scene was built on a working store, so it is loaded again to meet the failing
    // one.
    LoadHome();
    engine::GameObject* notice = Find("StoreNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->activeInHierarchy());
    const std::string text = notice->GetComponent<engine::Text>()->text;
    EXPECT_NE(text.find("database or disk is full"), std::string::npos) << text;
    // The player is shown the reason in words, while the numeric code is kept out of the notice.
    EXPECT_EQ(text.find("code 13"), std::string::npos) << text;
}

}  // namespace
