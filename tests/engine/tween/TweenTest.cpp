/*
 * Checks single tweens: their start and end values, timing, loops, pausing, killing and handles,
 * and the easing curves on their own. Tests create a tween on the fixture's target, step the
 * engine frame by frame and read the property back. A one-second tween is 60 frames, so halfway is
 * 30. Handles may be dropped: a tween goes on playing without one, and a kept handle serves to
 * query or control it.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

// Gives the first test a coroutine wait to time a tween against; doneFrame stays -1 until the wait
// is over, which no real frame number can equal.
class Waiter : public Component {
  public:
    int64_t doneFrame = -1;
    FrameTask Wait(float s) {
        co_await WaitForSeconds{s};
        doneFrame = Time::frameCount;
    }
};

}  // namespace

// OnStart is expected by the first frame and OnComplete on the sixtieth, each once. The last five
// frames show that neither comes again after the tween has ended.
TEST_F(TweenTest, PlaysFromTheCurrentValueToTheEndOverItsDuration) {
    int starts = 0, completes = 0;
    int64_t completeFrame = -1;
    T().SetLocalScale({0, 0, 0});
    Tween t = Tween::Scale(go, 1.f, 1.f).SetEase(Ease::Linear).OnStart([&] { ++starts; }).OnComplete([&] {
        ++completes;
        completeFrame = Time::frameCount;
    });
    auto* w = go->AddComponent<Waiter>();
    // The wait starts before any frame is stepped, just as the tween does, so both count the same
    // 60 frames and can be compared frame for frame.
    w->StartTask(w->Wait(1.f));
    Frames(1);
    EXPECT_EQ(starts, 1);
    Frames(29);
    EXPECT_NEAR(T().localScale().y, 0.5f, 1e-4f);
    EXPECT_TRUE(t.IsPlaying());
    Frames(30);
    EXPECT_EQ(completes, 1);
    // Compared exactly: the last step must set the end value itself, not a sum of steps that comes
    // close to it.
    EXPECT_EQ(T().localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(completeFrame, w->doneFrame);  // a one-second tween ends with a one-second wait
    EXPECT_FALSE(t.IsActive());
    Frames(5);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completes, 1);
}

// Runs each kind of tween through the same steps. A row says how to make the tween, how to read
// the property, and what to expect at frames 30 and 60. Parts that should stay untouched are read
// as well, such as y under ScaleX.
TEST_F(TweenTest, EachKindAnimatesItsOwnProperty) {
    // The parent makes world and local values differ. World x 14 is local (14 - 10) / 2 = 2, and
    // halfway world 12 is local 1, so a Move that wrote local values would show. The parent is not
    // turned, so Rotate and LocalRotate can be read plainly.
    GameObject* parent = m_Scene->CreateGameObject("parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalScale({2, 2, 1});
    go->SetParent(parent);
    // The FloatTo and ColorTo rows reach these two by reference, so they must outlive the loop and
    // be put back before each row.
    Color color{0, 0, 0, 1};
    float value = 2;
    struct Case {
        const char* name;
        std::function<Tween()> make;
        std::function<std::vector<float>()> read;
        std::vector<float> half, end;
    };
    const std::vector<Case> cases = {
        {"Scale",
         [&] {
             return Tween::Scale(go, Vec3{3, 5, 1}, 1);
         },
         [&] {
             Vec3 s = T().localScale();
             return std::vector<float>{s.x, s.y, s.z};
         },
         {2, 3, 1},
         {3, 5, 1}},
        {"ScaleX keeps y",
         [&] { return Tween::ScaleX(go, -1, 1); },
         [&] {
             Vec3 s = T().localScale();
             return std::vector<float>{s.x, s.y};
         },
         {0, 1},
         {-1, 1}},
        {"ScaleY keeps x",
         [&] { return Tween::ScaleY(T(), 3, 1); },
         [&] {
             Vec3 s = T().localScale();
             return std::vector<float>{s.x, s.y};
         },
         {1, 2},
         {1, 3}},
        {"Move is in world space",
         [&] {
             return Tween::Move(go, Vec3{14, 4, 0}, 1);
         },
         [&] {
             Vec3 p = T().position();
             return std::vector<float>{p.x, p.y, T().localPosition().x};
         },
         {12, 2, 1},
         {14, 4, 2}},
        {"LocalMove",
         [&] {
             return Tween::LocalMove(go, Vec3{2, -2, 0}, 1);
         },
         [&] {
             Vec3 p = T().localPosition();
             return std::vector<float>{p.x, p.y};
         },
         {1, -1},
         {2, -2}},
        {"LocalRotate",
         [&] { return Tween::LocalRotate(go, 90.f, 1); },
         [&] { return std::vector<float>{T().localEulerAngles().z}; },
         {45},
         {90}},
        {"Rotate takes Euler z",
         [&] {
             return Tween::Rotate(go, Vec3{0, 0, -60}, 1);
         },
         [&] { return std::vector<float>{T().rotation()}; },
         {-30},
         {-60}},
        {"FloatTo",
         [&] { return Tween::FloatTo([&] { return value; }, [&](float v) { value = v; }, 4, 1); },
         [&] { return std::vector<float>{value}; },
         {3},
         {4}},
        {"ColorTo",
         [&] {
             return Tween::ColorTo([&] { return color; }, [&](Color c) { color = c; }, Color{1, 0.5f, 0, 0},
                                   1);
         },
         [&] {
             return std::vector<float>{color.r, color.g, color.a};
         },
         {0.5f, 0.25f, 0.5f},
         {1, 0.5f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row counts on this same start, and each tween takes its start value from the
        // object. Without the reset ScaleX would begin from the 3 that the Scale row leaves, not
        // from 1.
        T().SetLocalPosition({});
        T().SetLocalEulerAngles({});
        T().SetLocalScale({1, 1, 1});
        color = {0, 0, 0, 1};
        value = 2;
        // The handle is a temporary that is gone after this line; the tween plays on without it.
        c.make().SetEase(Ease::Linear);
        Frames(30);
        auto half = c.read();
        Frames(30);
        auto end = c.read();
        // Both reads were stored before this loop, as the property has moved on by now. Each read
        // must return at least as many numbers as its row expects.
        for (size_t i = 0; i < c.end.size(); ++i) {
            EXPECT_NEAR(half[i], c.half[i], 1e-3f) << i;
            EXPECT_NEAR(end[i], c.end[i], 1e-4f) << i;
        }
    }
}

TEST_F(TweenTest, RotationModesChooseTheWayRound) {
    struct Case {
        float from, to;
        RotateMode mode;
        float half, end;
    };
    const Case cases[] = {
        {350, 10, RotateMode::Shortest, 360, 370},  // through 0, not back through 180
        {10, 350, RotateMode::Shortest, 0, -10},
        {1, -360, RotateMode::FullAngle, -179.5f, -360},  // the banner: one whole turn
        {0, 720, RotateMode::FullAngle, 360, 720},
    };
    for (const auto& c : cases) {
        T().SetLocalEulerAngles({0, 0, c.from});
        Tween::LocalRotate(go, c.to, 1, c.mode).SetEase(Ease::Linear);
        Frames(30);
        EXPECT_NEAR(T().localEulerAngles().z, c.half, 1e-2f) << c.from << " to " << c.to;
        Frames(30);
        EXPECT_NEAR(T().localEulerAngles().z, c.end, 1e-3f) << c.from << " to " << c.to;
    }
}

// Two tweens of the same length run side by side, and only the one with SetUpdate(true) ignores
// timeScale. 0.3 s is 18 frames, so 30 frames at scale 0 are more than the panel needs, while the
// other must not move at all.
TEST_F(TweenTest, TimeScaleZeroHoldsGameTimeTweensButNotUnscaledOnes) {
    GameObject* panel = m_Scene->CreateGameObject("panel");
    panel->transform().SetLocalScale({0, 0, 0});
    T().SetLocalScale({0, 0, 0});
    bool panelDone = false;
    Tween game = Tween::Scale(go, 1.f, 0.3f);
    Tween::Scale(panel, 1.f, 0.3f).SetUpdate(true).OnComplete([&] { panelDone = true; });
    Time::timeScale = 0;
    Frames(30);
    EXPECT_FLOAT_EQ(T().localScale().x, 0.f);
    EXPECT_TRUE(game.IsPlaying());
    EXPECT_TRUE(panelDone);
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1.f);
    Time::timeScale = 1;
    // The 18 frames of the tween and one to spare. The 30 frames spent at scale 0 did not count
    // towards it, nor did they end it.
    Frames(19);
    EXPECT_FLOAT_EQ(T().localScale().x, 1.f);
}

// The delay takes 30 frames and the move another 30. The start value is read when the delay ends,
// not when the tween is made, so the move runs from 4 to 10 and is at 4 + 3 = 7 on frame 45.
TEST_F(TweenTest, DelayPostponesTheStartAndTheStartValue) {
    int startFrame = -1;
    Tween::LocalMove(go, Vec3{10, 0, 0}, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear).OnStart([&] {
        startFrame = static_cast<int>(Time::frameCount);
    });
    Frames(10);
    T().SetLocalPosition({4, 0, 0});  // moved during the delay: the tween starts from here
    Frames(20);
    EXPECT_EQ(startFrame, 30);
    EXPECT_NEAR(T().localPosition().x, 4.f, 1e-4f);
    Frames(15);
    EXPECT_NEAR(T().localPosition().x, 7.f, 1e-3f);
}

// Each loop lasts 60 frames, so frame 90 is the middle of the second one, where Restart and Yoyo
// both read 0.5. The end tells them apart: two Yoyo loops finish back at 0, three finish at 1.
TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
    struct Case {
        int loops;
        LoopType type;
        float atOneAndHalf, atEnd;
        bool stillPlaying;
    };
    const Case cases[] = {
        {2, LoopType::Restart, 0.5f, 1, false},
        {2, LoopType::Yoyo, 0.5f, 0, false},
        {3, LoopType::Yoyo, 0.5f, 1, false},
        {-1, LoopType::Restart, 0.5f, 0.5f, true},  // for ever
    };
    for (const auto& c : cases) {
        T().SetLocalScale({0, 0, 0});
        int completes = 0;
        Tween t = Tween::ScaleX(go, 1, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
            ++completes;
        });
        Frames(90);
        EXPECT_NEAR(T().localScale().x, c.atOneAndHalf, 1e-3f) << c.loops;
        // Steps up to the last frame of the last loop: 30 more for two loops, 90 for three. The
        // endless tween has no end, so it gets one more whole loop and must read 0.5 again.
        Frames(c.loops > 0 ? (c.loops * 60 - 90) : 60);
        EXPECT_NEAR(T().localScale().x, c.atEnd, 1e-3f) << c.loops;
        EXPECT_EQ(t.IsActive(), c.stillPlaying) << c.loops;
        EXPECT_EQ(completes, c.stillPlaying ? 0 : 1) << c.loops;
        // Stops the endless tween, which would otherwise keep writing x; for the finished ones it
        // changes nothing.
        t.Kill();
    }
}

// Kill leaves the value at 0.5 without OnComplete, and 40 more frames would have carried a live
// tween past its end. Kill(true) sets the end value and calls OnComplete at once, with no frame
// stepped in between.
TEST_F(TweenTest, KillStopsWhereItIsOrCompletes) {
    int completes = 0;
    T().SetLocalScale({0, 0, 0});
    Tween a = Tween::ScaleX(go, 1, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    Frames(30);
    a.Kill();
    Frames(40);
    EXPECT_NEAR(T().localScale().x, 0.5f, 1e-3f);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(a.IsActive());

    Tween b = Tween::ScaleY(go, 4, 1).OnComplete([&] { ++completes; });
    Frames(2);
    b.Kill(true);
    EXPECT_FLOAT_EQ(T().localScale().y, 4.f);
    EXPECT_EQ(completes, 1);
    b.Kill(true);  // a second kill does nothing
    EXPECT_EQ(completes, 1);
}

// Both tweens lose their target on the way, at frame 5. The scale must neither complete nor stay
// in the manager, while the sequence still runs its timeline and reaches its callback at 0.2 s.
TEST_F(TweenTest, TweenOfADestroyedObjectDiesSilently) {
    int completes = 0;
    Tween t = Tween::Scale(go, 2.f, 0.5f).OnComplete([&] { ++completes; });
    Sequence s = Sequence::Create().Append(Tween::LocalMove(go, Vec3{1, 0, 0}, 0.2f)).AppendCallback([&] {
        ++completes;
    });
    Frames(5);
    Destroy(go);
    // T() goes through this pointer, so it must not be called for the rest of the test.
    go = nullptr;
    Frames(60);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completes, 1);  // only the sequence's own callback, which has no object to lose
    EXPECT_FALSE(s.IsActive());
    // Ended tweens have to leave the manager as well, not just report themselves inactive through
    // their handles.
    EXPECT_EQ(m_Tweens->ActiveCount(), 0u);
}

// A FloatTo only has a getter and a setter, so SetTarget is what ties it to the object. That makes
// three for go: scale, move and the tied one. The other object's tween must go on playing.
TEST_F(TweenTest, KillTweensOfTouchesOnlyThatObject) {
    GameObject* other = m_Scene->CreateGameObject("other");
    Tween::Scale(go, 2.f, 1);
    Tween::LocalMove(go, Vec3{1, 1, 0}, 1);
    Tween keep = Tween::Scale(other, 2.f, 1);
    float v = 0;
    Tween tied = Tween::FloatTo([&] { return v; }, [&](float x) { v = x; }, 1, 1).SetTarget(go);
    Frames(10);
    EXPECT_EQ(KillTweensOf(go), 3);
    EXPECT_FALSE(tied.IsActive());
    EXPECT_TRUE(keep.IsPlaying());
    // The scale would have gone on towards 2 for another 50 frames, so an unchanged value shows
    // that it stopped.
    Vec3 frozen = T().localScale();
    Frames(10);
    EXPECT_EQ(T().localScale(), frozen);
    EXPECT_EQ(KillTweensOf(nullptr), 0);
}

// A paused tween is still active but not playing, and its clock stands still. It plays 30 frames,
// rests 30 and plays 30, so x reaches 1 only after 90 frames in all.
TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
    T().SetLocalScale({0, 0, 0});
    Tween t = Tween::ScaleX(go, 1, 1).SetEase(Ease::Linear);
    Frames(30);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    Frames(30);
    EXPECT_NEAR(T().localScale().x, 0.5f, 1e-3f);
    t.Play();
    Frames(30);
    EXPECT_FLOAT_EQ(T().localScale().x, 1.f);
}

// Runs the same shake with seeds 7, 7 and 8 and records z after each frame. Equal seeds must give
// equal paths, and a different seed a different one.
TEST_F(TweenTest, ShakeSwingsAboutTheStartFadesAndRepeatsWithTheSameSeed) {
    auto run = [&](uint64_t seed) {
        Random::Seed(seed);
        // Each run has to begin at the same angle, as the shake swings about wherever it finds the
        // object; 30 rather than 0 shows that it adds to the start angle.
        T().SetLocalEulerAngles({0, 0, 30});
        Tween::ShakeRotation(go, 1, 5.f, 10, 90, true);
        std::vector<float> path;
        // 60 frames of shake and one at rest, so the shake is over before the next run sets a new
        // seed and angle.
        for (int i = 0; i < 61; ++i) {
            Frames(1);
            path.push_back(T().localEulerAngles().z);
        }
        return path;
    };
    auto a = run(7);
    auto b = run(7);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, run(8));
    float early = 0, late = 0;
    // Compares the largest swing in the first 20 frames with the largest from index 40 on. Single
    // frames would not do, since a fading swing also passes through the middle. The limit is the
    // strength, 5, with a little room for rounding.
    for (size_t i = 0; i < a.size(); ++i) {
        float off = std::fabs(a[i] - 30);
        EXPECT_LE(off, 5.0001f);
        if (i < 20) early = std::max(early, off);
        if (i >= 40) late = std::max(late, off);
    }
    EXPECT_GT(early, late);                          // fading
    EXPECT_FLOAT_EQ(a.back(), 30.f);                 // back where it began
    EXPECT_FLOAT_EQ(T().localEulerAngles().x, 0.f);  // a float strength shakes z only
}

// The second tween is made while the manager is working through frame 30. It must not advance in
// that same frame: x still reads 1 there, and exactly 15 frames later it is halfway back to 0.
TEST_F(TweenTest, TweenMadeFromACallbackPlaysOnTheNextFrame) {
    T().SetLocalScale({0, 0, 0});
    Tween second;
    Tween::ScaleX(go, 1, 0.5f).OnComplete([&] { second = Tween::ScaleX(go, 0, 0.5f).SetEase(Ease::Linear); });
    Frames(30);
    EXPECT_FLOAT_EQ(T().localScale().x, 1.f);
    EXPECT_TRUE(second.IsPlaying());
    Frames(15);
    EXPECT_NEAR(T().localScale().x, 0.5f, 1e-3f);
}

// A null target gives an empty handle and a warning. A negative duration gives a warning too, but
// also a real tween, treated as having no length: it reaches its end value and finishes within two
// frames.
TEST_F(TweenTest, BadInputIsLoggedAndHarmless) {
    Tween none = Tween::Scale(static_cast<GameObject*>(nullptr), 1.f, 1);
    EXPECT_FALSE(none.IsActive());
    EXPECT_TRUE(Log::Contains("no target", LogLevel::Warning));
    none.SetEase(Ease::OutBack).SetLoops(3).Kill(true);  // an empty handle ignores everything
    Tween neg = Tween::Scale(go, 2.f, -1).SetLoops(0);
    EXPECT_TRUE(Log::Contains("bad duration", LogLevel::Warning));
    Frames(2);
    EXPECT_FALSE(neg.IsActive());
    EXPECT_FLOAT_EQ(T().localScale().x, 2.f);  // a zero-length tween jumps to its end
}

// A handle may outlive the engine it came from. It must answer as inactive with no engine at all,
// and then must not take the new engine's first tween for its own.
TEST_F(TweenTest, HandleFromAnEarlierEngineFindsNothing) {
    Tween old = Tween::Scale(go, 2.f, 1);
    m_Engine.reset();
    EXPECT_FALSE(old.IsActive());  // no engine: no crash
    // Built without the fixture's Install call. m_Tweens still comes from the first engine and is
    // not set again, so the rest of this test must not use it.
    m_Engine = std::make_unique<Engine>();
    m_Scene = &m_Engine->sceneManager().CreateLiveScene("Again");
    go = m_Scene->CreateGameObject("fresh");
    Tween fresh = Tween::Scale(go, 3.f, 1);  // installs a manager on first use
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_FALSE(old.IsActive());
    // Kill through the old handle must not reach the new tween, which the next check shows to be
    // still active.
    old.Kill();
    EXPECT_TRUE(fresh.IsActive());
}

// Needs no engine, so it is a plain TEST. Every listed curve must give 0 at 0 and 1 at 1, because
// a tween relies on that to begin and end on its values.
TEST(EaseTest, EndsAreFixedAndShapesAreRight) {
    const Ease all[] = {Ease::Linear,     Ease::InSine,      Ease::OutSine,   Ease::InOutSine,
                        Ease::InQuad,     Ease::OutQuad,     Ease::InOutQuad, Ease::InCubic,
                        Ease::OutCubic,   Ease::InOutCubic,  Ease::InQuart,   Ease::OutQuart,
                        Ease::InOutQuart, Ease::InExpo,      Ease::OutExpo,   Ease::InOutExpo,
                        Ease::InBack,     Ease::OutBack,     Ease::InOutBack, Ease::InBounce,
                        Ease::OutBounce,  Ease::InOutBounce, Ease::InElastic, Ease::OutElastic};
    for (Ease e : all) {
        EXPECT_FLOAT_EQ(EvaluateEase(e, 0), 0) << static_cast<int>(e);
        EXPECT_FLOAT_EQ(EvaluateEase(e, 1), 1) << static_cast<int>(e);
        // Catches a curve that only reaches 1 through a special case at the end and would jump
        // there on the last frame.
        EXPECT_NEAR(EvaluateEase(e, 0.999f), 1, 0.05f) << static_cast<int>(e);  // continuous at the end
    }
    struct Mid {
        Ease e;
        float t, v;
    };
    // Values worked out from the formulas: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, InOutQuad at
    // 0.25 is 2 * 0.0625 = 0.125, and InSine at 0.5 is 1 - cos(45 degrees) = 0.29289.
    const Mid mids[] = {
        {Ease::Linear, 0.3f, 0.3f},       {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f},     {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.5f, 0.5f},   {Ease::InSine, 0.5f, 0.29289f},    {Ease::OutSine, 0.5f, 0.70711f},
        {Ease::InOutSine, 0.5f, 0.5f},    {Ease::OutBounce, 0.5f, 0.765625f}};
    for (const auto& m : mids) EXPECT_NEAR(EvaluateEase(m.e, m.t), m.v, 1e-4f) << static_cast<int>(m.e);
    // Back and elastic curves leave the range 0 to 1 on the way, so their results must not be
    // clamped; only the time going in is.
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.7f), 1.f);  // overshoots
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.2f), 0.f);
    EXPECT_GT(EvaluateEase(Ease::OutElastic, 0.1f), 1.f);
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutQuad, -1), 0);  // clamped outside [0, 1]
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutBack, 2), 1);
}
