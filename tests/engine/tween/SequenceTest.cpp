/*
 * Checks how a Sequence lays tweens, pauses and callbacks on one timeline and plays them through
 * the engine's frames. Each test builds its sequence, steps whole frames with Frames, and compares
 * the target's transform or a log with values worked out by hand. At 60 frames per second half a
 * second is 30 frames, and linear easing is set wherever a halfway value is checked.
 */
#include <string>
#include <vector>

#include "TweenFixture.h"

using namespace engine;

// The timeline is 0.5 + 1 + 0.5 = 2 s, or 120 frames: growing until frame 30, resting until 90,
// shrinking until 120. The checks fall at frames 15, 60, 105 and 120.
TEST_F(TweenTest, AppendedTweensPlayInTurnWithIntervalsAndCallbacks) {
    // The skill picture: up to half size, a pause, down to nothing, then hidden.
    std::vector<std::string> log;
    T().SetLocalScale({0, 0, 0});
    Sequence s = Sequence::Create()
                     .Append(Tween::Scale(go, 0.5f, 0.5f).SetEase(Ease::Linear))
                     .AppendCallback([&] { log.push_back("grown " + std::to_string(Time::frameCount)); })
                     .AppendInterval(1)
                     .Append(Tween::Scale(go, 0.f, 0.5f).SetEase(Ease::Linear))
                     .OnStart([&] { log.push_back("start"); })
                     .OnComplete([&] { log.push_back("done " + std::to_string(Time::frameCount)); });
    EXPECT_FLOAT_EQ(s.Duration(), 2.f);
    EXPECT_EQ(m_Tweens->ActiveCount(), 1u);  // the nested tweens are the sequence's to play
    Frames(15);
    EXPECT_NEAR(T().localScale().x, 0.25f, 1e-3f);
    Frames(45);
    EXPECT_NEAR(T().localScale().x, 0.5f, 1e-4f);
    Frames(45);
    EXPECT_NEAR(T().localScale().x, 0.25f, 1e-3f);  // the second tween started from 0.5
    Frames(15);
    EXPECT_FLOAT_EQ(T().localScale().x, 0.f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "grown 30", "done 120"}));
    EXPECT_FALSE(s.IsActive());
}

// Join places the move beside the tween appended just before it, while Insert takes a time on the
// timeline, here 0. At frame 30 the first scale and the move are over and the one-second turn is
// half done, at 45 of 90 degrees.
TEST_F(TweenTest, JoinAndInsertRunBesideTheMainLine) {
    // The star: grow, then shrink; meanwhile one rotation over both.
    T().SetLocalScale({0, 0, 0});
    Sequence::Create()
        .Append(Tween::Scale(go, 2.f, 0.5f).SetEase(Ease::Linear))
        .Join(Tween::LocalMove(go, Vec3{1, 0, 0}, 0.5f).SetEase(Ease::Linear))
        .Append(Tween::Scale(go, 0.f, 0.5f).SetEase(Ease::Linear))
        .Insert(0, Tween::LocalRotate(go, 90.f, 1).SetEase(Ease::Linear));
    Frames(30);
    EXPECT_NEAR(T().localScale().x, 2, 1e-3f);
    EXPECT_NEAR(T().localPosition().x, 1, 1e-3f);
    EXPECT_NEAR(T().localEulerAngles().z, 45, 1e-2f);
    Frames(15);
    EXPECT_NEAR(T().localScale().x, 1, 1e-2f);
    Frames(15);
    EXPECT_NEAR(T().localScale().x, 0, 1e-4f);
    EXPECT_NEAR(T().localEulerAngles().z, 90, 1e-3f);
}

// The handle stays usable after Append. The inner tween starts at 0.5 s of interval plus 0.25 s of
// delay, which is frame 45, and its 30 frames end at 75.
TEST_F(TweenTest, NestedTweensStartAndCompleteInsideTheSequence) {
    std::vector<std::string> log;
    Tween inner = Tween::LocalMove(go, Vec3{1, 0, 0}, 0.5f)
                      .OnStart([&] { log.push_back("inner start " + std::to_string(Time::frameCount)); })
                      .OnComplete([&] { log.push_back("inner done " + std::to_string(Time::frameCount)); });
    Sequence::Create().AppendInterval(0.5f).Append(inner);
    EXPECT_TRUE(inner.IsActive());
    inner.SetDelay(0.25f);  // set after it went in: still counted
    Frames(120);
    EXPECT_EQ(log, (std::vector<std::string>{"inner start 45", "inner done 75"}));
    EXPECT_FALSE(inner.IsActive());
}

// Three loops of 0.5 s take 90 frames. At frame 45 one loop is over, so the callback has run once;
// at 90 it has run three times, while OnComplete waits for the last loop and runs once.
TEST_F(TweenTest, SequenceLoopsRestartItsTimeline) {
    int calls = 0, completes = 0;
    T().SetLocalScale({0, 0, 0});
    Sequence::Create()
        .Append(Tween::ScaleX(go, 1, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++calls; })
        .SetLoops(3)
        .OnComplete([&] { ++completes; });
    Frames(45);  // half way through the second loop: restarted from 0
    EXPECT_NEAR(T().localScale().x, 0.5f, 1e-3f);
    EXPECT_EQ(calls, 1);
    Frames(45);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(T().localScale().x, 1.f);
}

// Forward takes frames 1 to 30 and back takes 31 to 60, so x is 0.5 again at frame 45. The
// callback sits at the turning point, where the way back must not fire it a second time.
TEST_F(TweenTest, YoyoSequencePlaysBackwardsWithoutRepeatingCallbacks) {
    int calls = 0;
    T().SetLocalScale({0, 0, 0});
    Sequence::Create()
        .Append(Tween::ScaleX(go, 1, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++calls; })
        .SetLoops(2, LoopType::Yoyo);
    Frames(45);
    EXPECT_NEAR(T().localScale().x, 0.5f, 1e-3f);
    Frames(15);
    EXPECT_NEAR(T().localScale().x, 0.f, 1e-4f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, LongFrameCrossesManySteps) {
    // A frame longer than the whole sequence still fires every callback once, in order.
    std::vector<int> order;
    Sequence::Create()
        .AppendCallback([&] { order.push_back(1); })
        .Append(Tween::ScaleX(go, 3, 0.05f))
        .AppendCallback([&] { order.push_back(2); })
        .AppendInterval(0.05f)
        .AppendCallback([&] { order.push_back(3); });
    // One tick of 0.2 s against a timeline of 0.1 s, so all five steps fall due within it.
    m_Engine->Tick(0.2f);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_FLOAT_EQ(T().localScale().x, 3.f);
}

TEST_F(TweenTest, ATweenGoesIntoOneSequenceOnlyAndBeforeItPlays) {
    Tween t = Tween::ScaleX(go, 2, 1);
    Sequence a = Sequence::Create().Append(t);
    Sequence b = Sequence::Create().Append(t);
    EXPECT_TRUE(Log::Contains("only a fresh tween", LogLevel::Warning));
    // The refused tween adds nothing to b's timeline, so its length stays 0.
    EXPECT_FLOAT_EQ(b.Duration(), 0.f);
    Frames(2);
    // Cleared so that the next check can only be met by a warning from the late Append; the two
    // frames before it have started a.
    Log::Clear();
    a.Append(Tween::ScaleY(go, 2, 1));
    EXPECT_TRUE(Log::Contains("before it starts", LogLevel::Warning));
    // A sequence can itself be nested.
    Sequence inner =
        Sequence::Create().Append(Tween::LocalMove(go, Vec3{0, 2, 0}, 0.5f).SetEase(Ease::Linear));
    Sequence::Create().AppendInterval(0.5f).Append(inner);
    // The inner sequence begins at frame 30, so frame 45 is halfway through its move to y = 2.
    Frames(45);
    EXPECT_NEAR(T().localPosition().y, 1.f, 1e-3f);
}

// A plain Kill leaves the scale where frame 30 put it, at 0.5, and skips OnComplete. Kill(true)
// jumps to the end value after a single frame and does call it, so done becomes 1.
TEST_F(TweenTest, KillingASequenceStopsItsTweens) {
    int done = 0;
    T().SetLocalScale({0, 0, 0});
    Sequence s =
        Sequence::Create().Append(Tween::ScaleX(go, 1, 1).SetEase(Ease::Linear)).OnComplete([&] { ++done; });
    Frames(30);
    s.Kill();
    Frames(60);
    EXPECT_NEAR(T().localScale().x, 0.5f, 1e-3f);
    EXPECT_EQ(done, 0);
    Sequence c = Sequence::Create().Append(Tween::ScaleY(go, 5, 1)).OnComplete([&] { ++done; });
    Frames(1);
    c.Kill(true);
    EXPECT_FLOAT_EQ(T().localScale().y, 5.f);
    EXPECT_EQ(done, 1);
}
