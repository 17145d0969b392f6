/*
 * Checks coroutine tasks and timed calls: when each kind of wait resumes, which clock it follows,
 * and what ends it. Worker supplies task bodies that count their resumes, and the fixture puts one
 * on an object and runs a frame before each test. A test starts a task through its component,
 * steps frames and reads the counters. Tasks belong to the component that started them, so
 * stopping, deactivating or destroying the owner ends them.
 */
#include "CoreFixture.h"

using namespace engine;
using namespace coretest;

namespace {

// Counts frames and fixed steps; its tasks write into public counters.
class Worker : public Component {
  public:
    int updates = 0, fixedSteps = 0, gameWaits = 0, unscaledWaits = 0, ticks = 0, resumed = 0;
    void OnUpdate() override { ++updates; }
    void OnFixedUpdate() override { ++fixedSteps; }

    // Loops without end, so it stops only when its handle, its component or its object ends it.
    FrameTask GameTimer(float s) {
        for (;;) {
            co_await WaitForSeconds{s};
            ++gameWaits;
        }
    }
    FrameTask RealTimer(float s) {
        for (;;) {
            co_await WaitForSecondsUnscaled{s};
            ++unscaledWaits;
        }
    }
    FrameTask EveryFrame() {
        for (;;) {
            co_await NextFrame{};
            ++ticks;
        }
    }
    FrameTask Once(float s) {
        co_await WaitForSeconds{s};
        ++resumed;
    }
    FrameTask Immediate() {
        ++resumed;
        // Makes the function a coroutine even though it never suspends, so StartTask can run it to
        // its end at once.
        co_return;
    }
};

class Fixture : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        go = Make("w");
        w = go->AddComponent<Worker>();
        // Gets the worker started before the test body, which therefore begins with updates at 1
        // and frame 1 already used.
        Frames(1);
    }
    GameObject* go = nullptr;
    Worker* w = nullptr;
};

}  // namespace

TEST_F(Fixture, WaitForSecondsResumesOnTheFrameItsTimeIsReached) {
    w->StartTask(w->Once(1.f));
    // At 60 frames a second, 59 frames make about 0.983 s, just short of the wait; the 60th
    // reaches 1 s.
    Frames(59);
    EXPECT_EQ(w->resumed, 0);
    Frames(1);
    EXPECT_EQ(w->resumed, 1);
}

TEST_F(Fixture, TimeScaleZeroStopsGameTimeButNotUnscaledTimeOrUpdates) {
    w->StartTask(w->GameTimer(0.1f));
    w->StartTask(w->RealTimer(0.1f));
    int invoked = 0;
    w->InvokeRepeating([&] { ++invoked; }, 0.1f, 0.1f);
    // Time scale is global state, so it is set back to 1 below before game time is measured again.
    Time::timeScale = 0;
    int fixedBefore = w->fixedSteps;
    Frames(60);
    EXPECT_EQ(w->fixedSteps, fixedBefore);
    EXPECT_EQ(w->gameWaits, 0);
    EXPECT_EQ(invoked, 0);
    // One second holds ten waits of 0.1 s; the lower bound leaves room for one that falls past the
    // last frame.
    EXPECT_GE(w->unscaledWaits, 9);
    // One update from SetUp plus 60 here: updates go on at time scale zero.
    EXPECT_EQ(w->updates, 61);
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.f);
    Time::timeScale = 1;
    Frames(60);
    EXPECT_GE(w->gameWaits, 9);
    EXPECT_GE(invoked, 9);
    EXPECT_GT(w->fixedSteps, fixedBefore + 40);  // 1 s at 0.02 s per step
}

TEST_F(Fixture, TaskEndsForGoodWhenItsObjectIsDeactivated) {
    TaskHandle h = w->StartTask(w->EveryFrame());
    Frames(3);
    ASSERT_EQ(w->ticks, 3);
    go->SetActive(false);
    // The task is over as soon as the object is switched off, before another frame runs, and
    // switching it on again does not revive it.
    EXPECT_FALSE(w->IsTaskRunning(h));
    go->SetActive(true);
    Frames(3);
    EXPECT_EQ(w->ticks, 3);
    // Nor can a task start on an inactive object.
    go->SetActive(false);
    // A refused start gives an empty handle, which tests as false.
    EXPECT_FALSE(w->StartTask(w->EveryFrame()));
}

TEST_F(Fixture, TaskOfAChildEndsWhenAnAncestorIsDeactivated) {
    Worker* kid = go->CreateChild("kid")->AddComponent<Worker>();
    Frames(1);
    kid->StartTask(kid->EveryFrame());
    Frames(1);
    // Switching off and on with no frame between shows that the task ends in the call itself. A
    // check made once per frame would miss the change.
    go->SetActive(false);
    go->SetActive(true);
    Frames(2);
    EXPECT_EQ(kid->ticks, 1);
}

TEST_F(Fixture, TaskEndsWhenItsObjectIsDestroyed) {
    TaskHandle h = w->StartTask(w->EveryFrame());
    Frames(1);
    int seen = 0;
    // Reads the counter through w while the object still exists, because render comes before the
    // end-of-frame destroys.
    m_Engine->hooks().render = [&] { seen = w->ticks; };  // before the frame's destroys
    Destroy(go);
    Frames(1);
    EXPECT_EQ(seen, 2);  // still ran in the frame of the destroy
    // The hook uses w, which is now gone, so it must be removed before the next frame.
    m_Engine->hooks().render = nullptr;
    EXPECT_FALSE(m_Engine->tasks().IsRunning(h));
    Frames(1);
    EXPECT_EQ(m_Engine->tasks().TaskCount(), 0u);  // and its frame is freed
}

TEST_F(Fixture, StopThroughHandleEndsOnlyThatTask) {
    TaskHandle a = w->StartTask(w->EveryFrame());
    TaskHandle b = w->StartTask(w->GameTimer(0.05f));
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    w->StopTask(a);
    EXPECT_FALSE(w->IsTaskRunning(a));
    EXPECT_TRUE(w->IsTaskRunning(b));
    Frames(10);
    // The task was stopped before its first frame, so its body had only run up to the first wait.
    EXPECT_EQ(w->ticks, 0);
    EXPECT_GT(w->gameWaits, 0);
    w->StopAllTasks();
    EXPECT_FALSE(w->IsTaskRunning(b));
}

TEST_F(Fixture, TaskThatNeverWaitsRunsAtOnceAndGivesAnEmptyHandle) {
    TaskHandle h = w->StartTask(w->Immediate());
    EXPECT_EQ(w->resumed, 1);
    EXPECT_FALSE(h);
}

TEST_F(Fixture, WaitUntilResumesOnTheFirstLaterFrameTheConditionHolds) {
    struct Waiter : Component {
        bool flag = true;  // already true when started: still waits for the next frame
        int done = 0;
        FrameTask Run() {
            co_await WaitUntil{[this] { return flag; }};
            ++done;
            // Cleared before the second wait, which would otherwise pass on the next frame. The
            // five frames below show that it holds.
            flag = false;
            co_await WaitUntil{[this] { return flag; }};
            ++done;
        }
    };
    auto* waiter = go->AddComponent<Waiter>();
    waiter->StartTask(waiter->Run());
    EXPECT_EQ(waiter->done, 0);
    Frames(1);
    EXPECT_EQ(waiter->done, 1);
    Frames(5);
    EXPECT_EQ(waiter->done, 1);
    waiter->flag = true;
    Frames(1);
    EXPECT_EQ(waiter->done, 2);
}

TEST_F(Fixture, EndOfFrameWaitResumesAfterRenderOfTheSameFrame) {
    struct EndOfFrame : Component {
        std::vector<std::string>* log = nullptr;
        bool begun = false;
        void OnUpdate() override {
            // Starting from OnUpdate puts the wait before the render of the same frame, so it can
            // resume in that frame.
            if (!begun) StartTask(Run());
            begun = true;
        }
        FrameTask Run() {
            co_await WaitForEndOfFrame{};
            log->push_back("resumed " + std::to_string(Time::frameCount));
        }
    };
    std::vector<std::string> log;
    m_Engine->hooks().render = [&] { log.push_back("render " + std::to_string(Time::frameCount)); };
    go->AddComponent<EndOfFrame>()->log = &log;
    Frames(2);
    // SetUp used frame 1, so logging begins at 2. The task ends after one resume and adds nothing
    // to frame 3.
    EXPECT_EQ(log, (std::vector<std::string>{"render 2", "resumed 2", "render 3"}));
}

TEST_F(Fixture, InvokeAndInvokeRepeatingRunOnGameTime) {
    int once = 0, repeated = 0;
    w->Invoke([&] { ++once; }, 0.5f);
    TaskHandle rep = w->InvokeRepeating([&] { ++repeated; }, 0.25f, 0.25f);
    // 29 frames make about 0.483 s, so the 0.5 s call is due on the 30th.
    Frames(29);
    EXPECT_EQ(once, 0);
    Frames(1);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 2);  // at 0.25 and 0.5
    Frames(30);
    EXPECT_EQ(once, 1);
    // The second half second adds the calls at 0.75 and 1.0.
    EXPECT_EQ(repeated, 4);
    EXPECT_TRUE(w->IsTaskRunning(rep));
    w->StopTask(rep);
    Frames(30);
    EXPECT_EQ(repeated, 4);
}

TEST_F(Fixture, CancelledAndDestroyedOwnersCallNoMore) {
    int a = 0, b = 0;
    w->InvokeRepeating([&] { ++a; }, 0, 0.1f);
    Worker* other = Make("other")->AddComponent<Worker>();
    other->InvokeRepeating([&] { ++b; }, 0, 0.1f);
    Frames(6);
    w->CancelInvokes();
    Destroy(&other->gameObject());
    // Taken while the destroy is still pending, so one more call in the frame that removes the
    // owner would also fail the test.
    int a0 = a, b0 = b;
    Frames(30);
    EXPECT_EQ(a, a0);
    EXPECT_EQ(b, b0);
}

TEST_F(Fixture, ComponentBeingDestroyedCannotStartWorkThatOutlivesIt) {
    // Static because the methods of a local struct cannot use the test's ordinary local variables.
    // It is reset below since it keeps its value if the test runs again.
    static int s_Ticks;
    s_Ticks = 0;
    struct Stubborn : Component {
        void OnDisable() override { StartTask(Tick()); }
        void OnDestroy() override {
            // The callback uses nothing of the component, so it would still count if it were
            // scheduled and ran after the component was gone.
            Invoke([] { ++s_Ticks; }, 0);
            StartTask(Tick());
        }
        FrameTask Tick() {
            for (;;) {
                co_await NextFrame{};
                ++s_Ticks;
            }
        }
    };
    auto* s = go->AddComponent<Stubborn>();
    Frames(1);
    Destroy(s);
    Frames(5);
    EXPECT_EQ(s_Ticks, 0);
    EXPECT_EQ(go->GetComponent<Stubborn>(), nullptr);
}
