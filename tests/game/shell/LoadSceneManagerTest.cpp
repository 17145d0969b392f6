/*
 * Verifies the order of events when scenes are switched by writing every step into one journal:
 * the loader's announcements, the first start of the new scene's component, the action given to
 * LoadScene and the event that action posts. LoadScene announces the load at once, but the scene
 * changes during later ticks, so the tests run a few frames before they read the journal. The
 * loader lives in the persistent scene and therefore outlasts the scenes it replaces.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestProcess.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "engine/store/Prefs.h"
#include "game/common/EventDispatcher.h"
#include "game/shell/LoadSceneManager.h"

namespace {

// A global, because the listeners are created by a scene builder that captures nothing and so
// cannot be handed the journal. It has to be set before a scene is built.
std::vector<std::string>* g_Journal = nullptr;

// A scene's component that, like the home screen, starts listening when first started.
class Listener : public engine::Component {
  public:
    bool started = false;
    // Listening begins here and not at construction, so an event posted before the first start
    // would go unheard. The order test relies on this.
    void OnStart() override {
        started = true;
        g_Journal->push_back("start " + gameObject().scene()->name());
        EventDispatcher::Instance().RegisterListener(EventID::InMainMenu,
                                                     EventDispatcher::Callback(this, &Listener::Heard));
    }
    void OnDestroy() override {
        // Looks for a dispatcher first, so that destruction does not count on one still being
        // there. The listener is found again by its object and method, which is why an equal
        // callback is built here.
        if (EventDispatcher::HasInstance())
            EventDispatcher::Instance().RemoveListener(EventID::InMainMenu,
                                                       EventDispatcher::Callback(this, &Listener::Heard));
    }
    void Heard(const std::any&) { g_Journal->push_back("heard in " + gameObject().scene()->name()); }
};

// Two tiny scenes named like the real ones, a loader that lives for the run and a journal of what
// happened in which order.
class LoadSceneManagerTest : public GameProcessTest {
  protected:
    void SetUp() override {
        GameProcessTest::SetUp();
        g_Journal = &journal;
        engine = std::make_unique<engine::Engine>();
        for (const char* name : {"Home", "Game"})
            engine->sceneManager().RegisterScene(
                name, [](engine::Scene& s) { s.CreateGameObject("Screen")->AddComponent<Listener>(); });
        loader = engine->sceneManager()
                     .persistentScene()
                     .CreateGameObject("Loader")
                     ->AddComponent<LoadSceneManager>();
        auto& events = EventDispatcher::Instance();
        events.RegisterListener(EventID::LoadingScene,
                                EventDispatcher::Callback(&recorder, &Recorder::Loading));
        events.RegisterListener(EventID::LoadedScene,
                                EventDispatcher::Callback(&recorder, &Recorder::Loaded));
    }
    void TearDown() override {
        // The engine goes first, while the journal and the dispatcher its components may use are
        // still in place.
        engine.reset();
        GameProcessTest::TearDown();
        g_Journal = nullptr;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Tick(1.f / 60);
    }
    std::string ActiveScene() const { return engine->sceneManager().activeScene()->name(); }

    // Writes to the same journal as the listeners, so the loader's events can be placed between
    // theirs.
    struct Recorder : engine::Object {
        void Loading(const std::any&) { g_Journal->push_back("loading"); }
        void Loaded(const std::any&) { g_Journal->push_back("loaded"); }
    } recorder;
    std::vector<std::string> journal;
    std::unique_ptr<engine::Engine> engine;
    LoadSceneManager* loader = nullptr;
};

TEST_F(LoadSceneManagerTest, PostLoadActionRunsAfterTheNewScenesFirstStarts) {
    loader->LoadScene(SceneEnum::Home, [this] {
        journal.push_back("action in " + ActiveScene());
        EventDispatcher::Instance().PostEvent(EventID::InMainMenu, PanelID::Shop);
    });
    EXPECT_EQ(journal, std::vector<std::string>{"loading"});  // announced at once
    Frames(3);
    // "heard in Home" comes after the action because the action posts the event, and before
    // "loaded" because that is announced last. Had the action run before the start, nothing would
    // have been heard.
    EXPECT_EQ(journal, (std::vector<std::string>{"loading", "start Home", "action in Home", "heard in Home",
                                                 "loaded"}));
}

TEST_F(LoadSceneManagerTest, LoaderSurvivesTheSwitchesItMakes) {
    loader->LoadScene(SceneEnum::Game);
    Frames(2);
    // Confirms the first switch really happened; otherwise the second would not test a loader that
    // has been through one.
    ASSERT_EQ(ActiveScene(), "Game");
    loader->LoadScene(SceneEnum::Home);
    Frames(2);
    EXPECT_EQ(ActiveScene(), "Home");
    EXPECT_EQ(LoadSceneManager::s_Instance(), loader);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "loaded"), 2);
}

TEST_F(LoadSceneManagerTest, LoadWithoutActionAfterOneWithAnActionRunsNothing) {
    int runs = 0;
    loader->LoadScene(SceneEnum::Game, [&runs] { ++runs; });
    Frames(2);
    ASSERT_EQ(runs, 1);
    // No action is given, so the one stored by the previous load must be gone, and the counter
    // stays at 1.
    loader->LoadScene(SceneEnum::Home);
    Frames(3);
    EXPECT_EQ(ActiveScene(), "Home");
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "loaded"), 2);
}

TEST_F(LoadSceneManagerTest, SecondLoadBeforeTheFirstEndsReplacesTheAction) {
    int first = 0, second = 0;
    loader->LoadScene(SceneEnum::Game, [&first] { ++first; });
    // Both loads are under way when this action takes the place of the first. Both then complete
    // and find the same one stored, so it runs twice and the first not at all.
    loader->LoadScene(SceneEnum::Home, [&second] { ++second; });
    Frames(3);
    EXPECT_EQ(ActiveScene(), "Home");
    EXPECT_EQ(first, 0);
    // Each load runs the action stored when it completes.
    EXPECT_EQ(second, 2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "loaded"), 2);
}

}  // namespace
