/*
 * Runs single CPU states without the state machine around them and checks the velocity and speed
 * each one gives the body. A test fills in a state's fields, enters it through Enter, puts the CPU
 * at a chosen x and calls one fixed step by hand. The states act through the shared Movement, so a
 * speed set in one step carries over into the next. Most checks depend on that order of placing,
 * stepping and reading.
 */
#include <cmath>
#include <string>

#include "CpuFixture.h"
#include "game/cpu/StateChaseBall.h"
#include "game/cpu/StateDeFense.h"
#include "game/cpu/StateFreePlay.h"
#include "game/cpu/StateJump.h"
#include "game/cpu/StateTakeField.h"
#include "game/match/CharacterControl.h"
#include "game/match/Movement.h"

namespace cpu_test {
namespace {

using Field = EnumsManager::FieldPlay;
using FSMTemplate::StateProcess;
using FSMTemplate::StateType;

// A CPU body with its movement and character flags, and a ball, in a running match.
class StatesTest : public CpuTest {
  protected:
    void SetUp() override {
        CpuTest::SetUp();
        StartPlay();
        ball = Make("Ball", {1, 0});
        cpuGo = Make("Cpu", {0, 0});
        rb = Body(cpuGo);
        character = cpuGo->AddComponent<CharacterControl>();
        movement = cpuGo->AddComponent<Movement>();
        // The character's own start-up copies these into the movement.
        character->property.moveSpeed = 3;
        character->property.jumpForce = 10;
        movement->MoveSpeed = 3;
        movement->JumpForce = 10;
    }
    // Moves the transform and the body together so that both report the same x, and clears the
    // velocity so that whatever is read afterwards comes from the step under test.
    void PlaceCpu(float x) {
        cpuGo->transform().SetPosition({x, 0, 0});
        rb->SetPosition({x, 0});
        rb->SetVelocity({0, 0});
    }
    // Stands in for the machine's way into a state: the process is marked first, then Enable
    // resets what the state keeps for one stay.
    template <class S>
    void Enter(S& state) {
        state.process = StateProcess::Enable;
        state.Enable();
    }

    engine::GameObject *ball = nullptr, *cpuGo = nullptr;
    engine::RigidBody2D* rb = nullptr;
    CharacterControl* character = nullptr;
    Movement* movement = nullptr;
};

TEST_F(StatesTest, ChaseAimsBehindTheBallBySideAndSize) {
    struct Case {
        Field side;
        bool miniature, giant;
        float offset;
    };
    // The CPU aims at a point on its own goal's side of the ball. With the ball at 1, a normal CPU
    // on the right heads for 1.75 and one on the left for 0.25. The last case sets both flags and
    // shows that miniature wins over giant.
    for (Case c : {Case{Field::Right, false, false, 0.75f}, Case{Field::Left, false, false, -0.75f},
                   Case{Field::Right, true, false, 0.1f}, Case{Field::Left, true, false, -0.1f},
                   Case{Field::Right, false, true, 1.3f}, Case{Field::Left, false, true, -1.3f},
                   Case{Field::Right, true, true, 0.1f}}) {
        StateChaseBall chase(StateType::FixedUpdate);
        chase.character = character;
        chase.movement = movement;
        chase.speed = 6;
        chase.ball = ball;
        chase.cpu = cpuGo;
        chase.field = c.side;
        character->isProgressSkillMiniature = c.miniature;
        character->isProgressSkillGrant = c.giant;
        Enter(chase);
        const float target = 1 + c.offset;
        const std::string label = std::to_string(static_cast<int>(c.side)) + " " + std::to_string(c.offset);

        // Just right of the target: runs left, and slows down for the next step.
        PlaceCpu(target + 0.25f);
        chase.RunFixedUpdate();
        // The velocity still has the full 6 although MoveSpeed is already 1.2, because the step
        // moves first and adjusts the speed afterwards.
        EXPECT_FLOAT_EQ(rb->velocity().x, -6) << label;
        EXPECT_FLOAT_EQ(movement->MoveSpeed, 1.2f) << label;
        // Just left of it: runs right at the slow speed.
        PlaceCpu(target - 0.25f);
        chase.RunFixedUpdate();
        EXPECT_FLOAT_EQ(rb->velocity().x, 1.2f) << label;
        // Farther away the level speed comes back.
        PlaceCpu(target - 0.5f);
        // A distance of 0.5 is outside the slow zone while 0.25 is inside it. Only MoveSpeed is
        // checked, since the new speed shows in the velocity one step later.
        chase.RunFixedUpdate();
        EXPECT_FLOAT_EQ(movement->MoveSpeed, 6) << label;
    }
}

TEST_F(StatesTest, ChaseDoesNotSteerDuringAKickOffOrOnceTheMatchIsOver) {
    StateChaseBall chase(StateType::FixedUpdate);
    chase.character = character;
    chase.movement = movement;
    chase.speed = 6;
    chase.ball = ball;
    chase.cpu = cpuGo;
    Enter(chase);
    // Left of the ball by more than the largest offset, so any steering would be to the right.
    PlaceCpu(-3);
    BeginKickOff();
    chase.RunFixedUpdate();
    EXPECT_EQ(rb->velocity().x, 0);
    gc->EndKickOff();
    chase.RunFixedUpdate();
    EXPECT_GT(rb->velocity().x, 0);
    FinishMatch();
    // Also clears the velocity left from the previous step, so the zero below means that no new
    // steering took place.
    PlaceCpu(-3);
    chase.RunFixedUpdate();
    EXPECT_EQ(rb->velocity().x, 0);
}

TEST_F(StatesTest, TakeFieldFollowsTheBallAndSlowsNearIt) {
    StateTakeField take(StateType::FixedUpdate);
    take.speed = 5;
    take.ball = ball;
    take.cpu = cpuGo;
    take.movement = movement;
    Enter(take);
    BeginKickOff();  // take-field still steers during a kick-off
    PlaceCpu(4);
    take.RunFixedUpdate();
    EXPECT_FLOAT_EQ(rb->velocity().x, -5);
    EXPECT_FLOAT_EQ(movement->MoveSpeed, 5);
    // Take-field aims at the ball itself, without an offset. At 4 the CPU is 3 away and keeps
    // speed 5, and at 1.29 it is 0.29 away and drops to 1.2.
    PlaceCpu(1.29f);
    take.RunFixedUpdate();
    EXPECT_FLOAT_EQ(movement->MoveSpeed, 1.2f);
}

TEST_F(StatesTest, DefenseRunsToItsGoalLineAndStopsSteeringWithinPointOne) {
    for (Field side : {Field::Right, Field::Left}) {
        // The sign toward mirrors every position, so one set of steps serves both goals.
        const float border = side == Field::Right ? 9.f : -9.f, toward = side == Field::Right ? 1.f : -1.f;
        StateDeFense defense(StateType::FixedUpdate);
        defense.speed = 7;
        defense.movement = movement;
        defense.cpu = cpuGo;
        defense.cpuField = side;
        Enter(defense);
        EXPECT_EQ(defense.m_FieldBorder, border);
        // Defense steers during a kick-off as well, unlike the chase.
        BeginKickOff();

        PlaceCpu(border - toward * 0.15f);
        defense.RunFixedUpdate();
        EXPECT_FLOAT_EQ(rb->velocity().x, toward * 7);
        EXPECT_FALSE(defense.m_IsDefense);
        // On the right this is 8.91, within 0.1 of the border at 9, whereas 8.85 above was 0.15
        // away and still ran at 7.
        PlaceCpu(border - toward * 0.09f);
        defense.RunFixedUpdate();
        EXPECT_TRUE(defense.m_IsDefense);

        // Settled: no more steering, whatever happens, until it is entered again.
        PlaceCpu(0);
        defense.RunFixedUpdate();
        EXPECT_EQ(rb->velocity().x, 0);
        defense.Disable();
        EXPECT_EQ(defense.process, StateProcess::Disable);
        // Entering again clears m_IsDefense, which is the way back to steering once the state has
        // settled.
        Enter(defense);
        EXPECT_FALSE(defense.m_IsDefense);
        defense.RunFixedUpdate();
        EXPECT_FLOAT_EQ(rb->velocity().x, toward * 7);
        gc->EndKickOff();
    }
}

TEST_F(StatesTest, FreePlayRunsHalfASecondAboutOnceASecondAndKeepsItsCounter) {
    StateFreePlay free(StateType::FixedUpdate);
    free.speed = 4;
    free.movement = movement;
    Enter(free);
    EXPECT_EQ(movement->MoveSpeed, 4);
    for (int i = 0; i < 30; ++i) free.RunFixedUpdate();
    free.Disable();
    Enter(free);
    // Thirty steps of 0.02 s make 0.6. Neither Disable nor Enable resets the counter, so short
    // stays in free play add up.
    EXPECT_NEAR(free.m_FreePlayCounter, 0.6f, 1e-4);
    // Brings the counter to about 0.98, just short of the one second at which a run starts.
    for (int i = 0; i < 19; ++i) free.RunFixedUpdate();
    EXPECT_EQ(rb->velocity().x, 0);
    // Rounding in the summed steps can shift the crossing by a step, so up to three are allowed.
    // The loop stops once the counter has fallen back, before a further step could raise it from
    // 0.
    for (int i = 0; i < 3 && free.m_FreePlayCounter > 0.5f; ++i) free.RunFixedUpdate();
    EXPECT_EQ(free.m_FreePlayCounter, 0);
    // The run may go either way, so only its size is checked.
    EXPECT_FLOAT_EQ(std::abs(rb->velocity().x), 4);
}

TEST_F(StatesTest, JumpRunsTowardTheOwnGoalSideThenJumpsOnlyFromTheGround) {
    for (Field side : {Field::Right, Field::Left}) {
        StateJump jump(StateType::Internal);
        jump.movement = movement;
        jump.field = side;
        movement->MoveSpeed = 3;
        // Set anew for each side, because the jump of the previous round cleared it.
        movement->isCanJump = true;
        PlaceCpu(0);
        jump.Enable();
        EXPECT_FLOAT_EQ(rb->velocity().y, 10);
        EXPECT_FALSE(movement->isCanJump);
        // The jump shows in the velocity at once, while the sideways run is read after two frames.
        Frames(2);
        EXPECT_FLOAT_EQ(rb->velocity().x, side == Field::Right ? 3 : -3);

        // In the air: the run starts again, the jump does not.
        PlaceCpu(0);
        jump.Enable();
        EXPECT_EQ(rb->velocity().y, 0);
        // Without this wait, a run from this side could still push the body during the next round.
        Frames(15);  // the 0.2 s runs are over
    }
}

}  // namespace
}  // namespace cpu_test
