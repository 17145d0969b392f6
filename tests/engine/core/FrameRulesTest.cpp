#include "CoreFixture.h"

using namespace engine;
using namespace coretest;

namespace {

class Stepper : public Component {
  public:
    int fixedSteps = 0;
    void OnFixedUpdate() override { ++fixedSteps; }
};

TEST_F(CoreTest, AStallLongerThanAQuarterSecondCountsAsAQuarterAndNegativeAsNothing) {
    Frames(1, 5.f);
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.25f);
    EXPECT_DOUBLE_EQ(Time::time, 0.25);
    EXPECT_DOUBLE_EQ(Time::unscaledTime, 0.25);
    Frames(1, -1.f);
    EXPECT_EQ(Time::deltaTime, 0.f);
    EXPECT_DOUBLE_EQ(Time::time, 0.25);
}

TEST_F(CoreTest, AFrameRunsAtMostEightPhysicsStepsAndDropsTheRestOfItsBacklog) {
    auto* s = Make("s")->AddComponent<Stepper>();
    Frames(1);  // started
    s->fixedSteps = 0;
    Frames(1, 0.25f);  // twelve steps' worth of 0.02 s
    EXPECT_EQ(s->fixedSteps, 8);
    Frames(1, 0.01f);  // had the backlog been kept, this frame would run steps
    EXPECT_EQ(s->fixedSteps, 8);
    Frames(1, 0.01f);
    EXPECT_EQ(s->fixedSteps, 9);
}

// A task that suspends during a frame waits for a later one, whatever it waits for.
class SameFrame : public Component {
  public:
    int64_t startedOn = -1;
    std::vector<int64_t> resumedOn;
    bool kick = false;
    void OnUpdate() override {
        if (!kick) return;
        kick = false;
        startedOn = Time::frameCount;
        StartTask(Waits());
    }
    FrameTask Waits() {
        co_await NextFrame{};
        resumedOn.push_back(Time::frameCount);
        co_await WaitForSeconds{0};
        resumedOn.push_back(Time::frameCount);
        co_await WaitUntil{[] { return true; }};
        resumedOn.push_back(Time::frameCount);
    }
};

TEST_F(CoreTest, WaitsBeginCountingOnTheNextFrame) {
    auto* c = Make("c")->AddComponent<SameFrame>();
    Frames(1);
    c->kick = true;  // starts its task in the update step, before this frame's tasks run
    Frames(4);
    const int64_t f = c->startedOn;
    EXPECT_EQ(c->resumedOn, (std::vector<int64_t>{f + 1, f + 2, f + 3}));
}

}  // namespace
