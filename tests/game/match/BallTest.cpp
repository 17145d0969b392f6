/*
 * Drives the ball of a live match through hand-set velocities, pushes and contacts and measures
 * the result on its physics body. The fixture starts play, parks both characters on one half and
 * removes drag, so that what changes the ball is the push or contact under test. Contacts show up
 * as rising counts of one-shot sounds and active pooled effects, so a test reads those counts
 * before the contact and compares afterwards.
 */
#include "MatchFixture.h"
#include "game/shell/PoolManager.h"

namespace {

// The match in play with the characters parked out of the ball's way.
class BallTest : public MatchTest {
  protected:
    void SetUp() override {
        MatchTest::SetUp();
        StartMatch();
        ParkCharacters(2.f);
        ballBody()->SetLinearDamping(0);  // pushes are measured without the match's air drag
    }
    float Speed() const { return ballBody()->velocity().Magnitude(); }
    // A type without a list counts as 0, and empty slots are skipped before their state is read.
    int ActiveEffects(PoolObjectType type) const {
        int n = 0;
        if (auto* list = PoolManager::Instance->GetListObjectByType(type))
            for (int i = 0; i < list->amount; ++i) n += list->list[i] && list->list[i]->activeSelf();
        return n;
    }
};

TEST_F(BallTest, SpeedCapLeavesExactlyNineAndClampsAbove) {
    struct Case {
        engine::Vec2 v, expected;
    };
    // The clamp scales the whole vector and keeps its direction: {12, 16} has length 20, so both
    // parts are multiplied by 9/20, giving {5.4, 7.2}.
    for (const Case& c : {Case{{9, 0}, {9, 0}}, Case{{0, -9}, {0, -9}}, Case{{12, 16}, {5.4f, 7.2f}},
                          Case{{-30, 0}, {-9, 0}}, Case{{3, 4}, {3, 4}}}) {
        ballBody()->SetVelocity(c.v);
        ball()->OnFixedUpdate();
        EXPECT_NEAR(ballBody()->velocity().x, c.expected.x, 1e-4f) << c.v.x << "," << c.v.y;
        EXPECT_NEAR(ballBody()->velocity().y, c.expected.y, 1e-4f) << c.v.x << "," << c.v.y;
    }
}

TEST_F(BallTest, UncappedPushOutrunsTheCapUntilTheNextCappedPush) {
    ballBody()->SetGravityScale(0);
    ballBody()->SetPosition({-2, 3});
    ballBody()->SetVelocity({0, 0});
    ball()->ForceToBall({0, 1500}, false);  // 30 units/s for one step
    Frames(2);
    EXPECT_GT(Speed(), 20.f);
    Frames(2);
    EXPECT_GT(Speed(), 20.f);  // still uncapped, steps later
    // A zero force adds no speed; the call matters because leaving out the second argument turns
    // the cap back on.
    ball()->ForceToBall({0, 0});
    Frames(2);
    EXPECT_LE(Speed(), 9.f + 1e-3f);
}

TEST_F(BallTest, PushIsAForceForOneStep) {
    ballBody()->SetGravityScale(0);
    ballBody()->SetPosition({-2, 3});
    ballBody()->SetVelocity({0, 0});
    ball()->ForceToBall({100, 0});
    Frames(2);
    const float once = ballBody()->velocity().x;
    EXPECT_NEAR(once, 100 * engine::Time::fixedDeltaTime / ballBody()->mass(), 0.05f);
    Frames(6);
    EXPECT_NEAR(ballBody()->velocity().x, once, 0.05f);  // no more push after that step
}

TEST_F(BallTest, CrossbarPushesTheBallTowardsThePitchWithTheGenericHit) {
    struct Case {
        float x;
        float direction;  // towards the pitch
    };
    for (const Case& c : {Case{-8.5f, 1.f}, Case{8.5f, -1.f}}) {
        SCOPED_TRACE(c.x);
        // The characters go to the half opposite the crossbar under test, so the ball meets
        // nothing else on its way down.
        ParkCharacters(c.x < 0 ? 2.f : -2.f);
        ballBody()->SetPosition({c.x, 1.2f});
        ballBody()->SetVelocity({0, -2});
        const int hits = OneShots("sounds/ball_hit_1.wav");
        const int effects = ActiveEffects(PoolObjectType::EffectBallHitOther);
        ASSERT_TRUE(RunUntil([&] { return OneShots("sounds/ball_hit_1.wav") > hits; }, 1.f));
        EXPECT_EQ(ActiveEffects(PoolObjectType::EffectBallHitOther), effects + 1);
        Frames(2);
        // 150 force units for one step: 3 units/s, far more than the slope gives.
        EXPECT_GT(ballBody()->velocity().x * c.direction, 2.f);
        EXPECT_EQ(Goals(), 0);
    }
}

TEST_F(BallTest, GroundTouchPlaysTheGroundAndTheGenericHit) {
    ballBody()->SetPosition({-1, 0});
    ballBody()->SetVelocity({0, -3});
    const int ground = OneShots("sounds/ball_ground.wav"), hits = OneShots("sounds/ball_hit_1.wav");
    const int effects = ActiveEffects(PoolObjectType::EffectBallHitOther);
    // Stops on the frame the sound count rises, so the exact +1 checks below see one contact,
    // before a bounce can add another.
    ASSERT_TRUE(RunUntil([&] { return OneShots("sounds/ball_ground.wav") > ground; }, 1.f));
    EXPECT_EQ(OneShots("sounds/ball_ground.wav"), ground + 1);
    EXPECT_EQ(OneShots("sounds/ball_hit_1.wav"), hits + 1);
    EXPECT_EQ(ActiveEffects(PoolObjectType::EffectBallHitOther), effects + 1);
}

}  // namespace
