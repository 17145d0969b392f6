#include "MatchFixture.h"
#include "engine/physics/Physics2D.h"
#include "game/match/Autopilot.h"

namespace {

// The strong autopilot reads a falling ball: its guess of where the ball comes down has to match
// the match's own flight closely enough to stand under it.
TEST_F(MatchTest, TheAutopilotsReadOfAFallingBallMatchesItsFlight) {
    StartMatch();
    ParkCharacters(6.f);
    const float floorY = -2.5f;  // a ball at a standing character's knee
    struct Throw {
        const char* name;
        engine::Vec2 pos, vel;
    };
    for (Throw shot : {Throw{"lob", {-4.f, 0.f}, {4.f, 6.f}}, Throw{"drop", {-2.f, 3.f}, {-3.f, 0.f}}}) {
        SCOPED_TRACE(shot.name);
        ballBody()->SetPosition(shot.pos);
        ballBody()->SetVelocity(shot.vel);
        ballBody()->WakeUp();
        const engine::Vec2 landing = Autopilot::FallingBall(shot.pos, shot.vel, ballBody()->gravityScale(),
                                                            ballBody()->linearDamping(), floorY, 5.f);
        // A short look ahead gives the ball still in the air, on its way there.
        const engine::Vec2 soon = Autopilot::FallingBall(shot.pos, shot.vel, ballBody()->gravityScale(),
                                                         ballBody()->linearDamping(), floorY, 0.1f);
        EXPECT_GT(soon.y, floorY + 0.5f);
        EXPECT_NEAR(landing.y, floorY, 1e-3f);
        ASSERT_TRUE(RunUntil([&] { return ballBody()->position().y <= floorY; }, 3.f));
        EXPECT_NEAR(ballBody()->position().x, landing.x, 0.2f);
        EXPECT_GT((landing.x - shot.pos.x) * shot.vel.x, 0.f);
    }
}

}  // namespace
