/*
 * Runs the engine for whole frames and checks the order in which component hooks fire, from
 * creation and enabling through start and the per-frame callbacks to disabling and application
 * pause. Recorder and the small components defined here append to one shared log, Calls(), and the
 * tests then compare positions or counts of its entries. Objects are built first, Frames() steps
 * the engine, and the log is read last. Because the log keeps growing across frames, tests that
 * look at a later phase clear it first.
 */
#include <algorithm>

#include "CoreFixture.h"

using namespace engine;
using namespace coretest;

namespace {

// Looks up its partner at creation: proves the partner's fields are filled before any hook.
class Partner : public Component {
  public:
    int value = 0;
};
class Seeker : public Component {
  public:
    // Stays -1 if the hook has not run or found no Partner, which can be told apart from Partner's
    // initial 0 and from the 42 set in the test.
    int seenAtCreate = -1;
    void OnCreate() override {
        if (auto* p = GetComponent<Partner>()) seenAtCreate = p->value;
    }
};

// Adds a Recorder to its object on its first update.
class Spawner : public Component {
  public:
    void OnUpdate() override {
        // The flag limits this to one recorder. Without it each update would add another "child"
        // and the counts below would grow with the frames.
        if (!m_Done) gameObject().AddComponent<Recorder>("child");
        m_Done = true;
    }

  private:
    bool m_Done = false;
};

}  // namespace

TEST_F(CoreTest, LoadedSceneRunsEveryCreateBeforeAnyStartAndStartsByExecutionOrder) {
    m_Engine->sceneManager().RegisterScene("Level", [](Scene& s) {
        // The orders are added as 5, -10, 0, so running components in the order they were added
        // would give late, early, mid and fail the checks for early, mid, late.
        s.CreateGameObject("a")->AddComponent<Recorder>("late", 5);
        GameObject* b = s.CreateGameObject("b");
        b->AddComponent<Recorder>("early", -10);
        b->CreateChild("c")->AddComponent<Recorder>("mid", 0);
    });
    m_Engine->sceneManager().LoadScene("Level");
    Frames(1);

    // Comparing the latest create with the earliest enable covers all nine create and enable pairs
    // in one check.
    int lastCreate = std::max({IndexOf("late:Create"), IndexOf("early:Create"), IndexOf("mid:Create")});
    int firstEnable = std::min({IndexOf("late:Enable"), IndexOf("early:Enable"), IndexOf("mid:Enable")});
    // Makes sure the nested child was created at all, so that the comparisons are between real
    // entries.
    ASSERT_GE(IndexOf("mid:Create"), 0);
    EXPECT_LT(lastCreate, firstEnable);
    EXPECT_LT(IndexOf("early:Start"), IndexOf("mid:Start"));
    EXPECT_LT(IndexOf("mid:Start"), IndexOf("late:Start"));
    EXPECT_LT(IndexOf("late:Start"), IndexOf("early:Update"));  // all starts, then the first updates
    // Per-frame callbacks follow the same order.
    EXPECT_LT(IndexOf("early:Update"), IndexOf("mid:Update"));
    EXPECT_LT(IndexOf("mid:Update"), IndexOf("late:Update"));
}

TEST_F(CoreTest, ComponentAddedDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
    Make("host")->AddComponent<Spawner>();
    Frames(1);  // the spawner starts and, in its first update, adds the recorder
    // Spawner logs nothing, so the child's create is the first entry. It runs within the frame
    // that adds the component, while its start waits for the next one.
    EXPECT_EQ(IndexOf("child:Create"), 0);
    EXPECT_EQ(CountOf("child:Update"), 0);
    EXPECT_EQ(CountOf("child:Late"), 0);  // not started: no late callback in its creation frame either
    Frames(1);
    EXPECT_EQ(CountOf("child:Start"), 1);
    EXPECT_LT(IndexOf("child:Start"), IndexOf("child:Update"));
}

TEST_F(CoreTest, FramePhasesRunInOrder) {
    struct Phases : Component {
        void OnUpdate() override { Calls().push_back("update"); }
        void OnLateUpdate() override { Calls().push_back("late"); }
        void OnFixedUpdate() override { Calls().push_back("fixed"); }
        void OnStart() override { StartTask(Loop()); }
        FrameTask Loop() {
            // One pass of the loop spans two points of the same frame: it resumes after the
            // updates, then again after render, and then waits for the next frame.
            for (;;) {
                co_await NextFrame{};
                Calls().push_back("task");
                co_await WaitForEndOfFrame{};
                Calls().push_back("endOfFrame");
            }
        }
    };
    Make("p")->AddComponent<Phases>();
    m_Engine->hooks().physicsStep = [](float) { Calls().push_back("physics"); };
    m_Engine->hooks().input = [] { Calls().push_back("input"); };
    m_Engine->hooks().tweens.push_back([] { Calls().push_back("tweens"); });
    m_Engine->hooks().render = [] { Calls().push_back("render"); };
    // A frame of 0.02 s is as long as one fixed step, so the expected list holds exactly one
    // "fixed" and one "physics".
    Frames(1, 0.02f);  // start; the task waits for the next frame
    Calls().clear();
    Frames(1, 0.02f);
    std::vector<std::string> expected{"fixed",  "physics", "input",  "update",    "task",
                                      "tweens", "late",    "render", "endOfFrame"};
    EXPECT_EQ(Calls(), expected);
}

TEST_F(CoreTest, DeactivationDisablesAndReactivationEnablesWithoutNewCreateOrStart) {
    GameObject* parent = Make("parent");
    parent->CreateChild("kid")->AddComponent<Recorder>();
    Frames(1);
    // The disable hook of the child runs inside this call, since the log is read before another
    // frame passes.
    parent->SetActive(false);
    EXPECT_EQ(Calls().back(), "kid:Disable");
    Calls().clear();
    Frames(2);
    EXPECT_TRUE(Calls().empty());  // no callbacks while inactive
    parent->SetActive(true);
    Frames(1);
    EXPECT_EQ(Calls().front(), "kid:Enable");
    // The log was cleared after the first start, so a count of zero here means that no second
    // create or start took place.
    EXPECT_EQ(CountOf("kid:Create"), 0);
    EXPECT_EQ(CountOf("kid:Start"), 0);
    EXPECT_EQ(CountOf("kid:Update"), 1);
}

TEST_F(CoreTest, DisabledComponentIsCreatedButNeverStartsUntilEnabled) {
    GameObject* go = Make("off");
    {
        // Holds the create hook back until SetEnabled(false) has been applied, so the component is
        // already off when the scope closes.
        Engine::ConstructionScope scope;
        go->AddComponent<Recorder>()->SetEnabled(false);
    }
    Frames(2);
    // Being disabled does not hold back creation, but two frames add nothing after it.
    EXPECT_EQ(Calls(), std::vector<std::string>{"off:Create"});
    go->GetComponent<Recorder>()->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"off:Create", "off:Enable", "off:Start", "off:Fixed",
                                                 "off:Update", "off:Late"}));
}

TEST_F(CoreTest, ConstructionScopeHoldsCreateUntilTheOutermostScopeCloses) {
    Seeker* seeker = nullptr;
    GameObject* hidden = nullptr;
    {
        Engine::ConstructionScope outer;
        {
            Engine::ConstructionScope inner;
            GameObject* go = Make("built");
            // Seeker is added before Partner exists, so it can only see 42 if its create hook
            // waits for the whole object to be built.
            seeker = go->AddComponent<Seeker>();
            go->AddComponent<Partner>()->value = 42;
            // Switching a part on while building must not run its hooks early either.
            hidden = go->CreateChild("part");
            hidden->SetActive(false);
            hidden->AddComponent<Recorder>();
            hidden->SetActive(true);
        }
        // The inner scope has closed here, but the outer one still holds every hook back.
        EXPECT_FALSE(seeker->created());
        EXPECT_TRUE(Calls().empty());
    }
    EXPECT_EQ(seeker->seenAtCreate, 42);
    EXPECT_EQ(CountOf("part:Create"), 1);
}

TEST_F(CoreTest, ApplicationPauseReachesCreatedComponents) {
    struct AddsOnPause : Component {
        void OnApplicationPause(bool) override { gameObject().AddComponent<Recorder>("added"); }
    };
    Make("a")->AddComponent<Recorder>();
    // This component adds a recorder while the pause call is still going through the components,
    // which must neither disturb that pass nor join it.
    Make("b")->AddComponent<AddsOnPause>();
    Frames(1);
    Calls().clear();
    m_Engine->SetApplicationPaused(true);
    m_Engine->SetApplicationPaused(true);  // no change: no second call
    EXPECT_EQ(CountOf("a:Pause"), 1);
    EXPECT_EQ(CountOf("added:Pause"), 0);  // added during the pass: not called in it
    // AddsOnPause ignores the flag and adds one more recorder here, which leaves the count for "a"
    // unaffected.
    m_Engine->SetApplicationPaused(false);
    EXPECT_EQ(CountOf("a:Resume"), 1);
}
