#include "MatchFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/match/CharacterSkin.h"
#include "game/shell/PoolManager.h"

namespace {

using Field = EnumsManager::FieldPlay;
using Dir = EnumsManager::MoveDirection;

// The match in play, the characters parked on the right half, the human's body at hand.
class CharacterTest : public MatchTest {
  protected:
    void SetUp() override {
        MatchTest::SetUp();
        StartMatch();
        ParkCharacters(2.f);
        body = player()->GetComponent<engine::RigidBody2D>();
    }

    // A contact as the physics would deliver it to a character.
    static engine::Contact2D ContactWith(const std::string& name, const std::string& tag,
                                         engine::Vec2 point = {}) {
        engine::Contact2D c;
        c.otherName = name;
        c.otherTag = tag;
        c.points = {point};
        return c;
    }
    // The ball weightless and still in the air, away from everything.
    void HoldBallInTheAir() {
        // Pushes are measured on a ball without the match's air drag.
        ballBody()->SetLinearDamping(0);
        ballBody()->SetGravityScale(0);
        ballBody()->SetPosition({-3.f, 3.f});
        ballBody()->SetVelocity({0, 0});
        ballBody()->WakeUp();
    }
    int ActiveHitEffects() const {
        int n = 0;
        if (auto* pool = PoolManager::Instance.get())
            if (auto* list = pool->GetListObjectByType(PoolObjectType::HitEffect))
                for (int i = 0; i < list->amount; ++i) n += list->list[i] && list->list[i]->activeSelf();
        return n;
    }
    bool Playing(TypeAnimCharacter anim) const { return player()->charSkin->CheckIsRunAnim(anim); }
    float GroundY() const { return -2.095f; }

    engine::RigidBody2D* body = nullptr;
};

TEST_F(CharacterTest, HoldingJumpJumpsOncePerLanding) {
    Seconds(0.3f);  // settle on the ground
    hud()->HandlePointerJumpDown();
    int takeOffs = 0;
    bool couldJump = player()->movement->isCanJump;
    float highest = -10;
    for (int frame = 0; frame < 180; ++frame) {
        Frames(1);
        bool canJump = player()->movement->isCanJump;
        if (couldJump && !canJump) {
            ++takeOffs;
            // Every take-off starts from the ground: no second jump in the air.
            EXPECT_LT(body->position().y, GroundY() + 0.3f) << "frame " << frame;
        }
        couldJump = canJump;
        highest = std::max(highest, body->position().y);
    }
    EXPECT_GE(takeOffs, 3);
    EXPECT_LE(takeOffs, 4);  // about 0.8 s per jump
    EXPECT_GT(highest, GroundY() + 1.5f);

    hud()->handlePointerJumpUp();
    Seconds(1.2f);
    EXPECT_TRUE(player()->movement->isCanJump);  // landed, and stays down
    EXPECT_NEAR(body->position().y, GroundY(), 0.05f);
}

TEST_F(CharacterTest, GoalSideWallPressesDownAndBlocksJumpsUntilContactEnds) {
    // A wall that does not bounce the character off, so the contact lasts while it pushes.
    rt->engine.sceneManager()
        .activeScene()
        ->Find("WallRight")
        ->GetComponent<engine::BoxCollider2D>()
        ->SetBounciness(0);
    body->SetPosition({7.8f, GroundY()});
    hud()->HandlePointerRightDown();
    ASSERT_TRUE(RunUntil([this] { return player()->movement->reachBorder; }, 1.f));
    EXPECT_FLOAT_EQ(body->velocity().x, 0.f);
    EXPECT_LT(body->velocity().y, 0.f);  // pressed down

    hud()->HandlePointerJumpDown();
    Seconds(0.5f);
    EXPECT_TRUE(player()->movement->reachBorder);
    EXPECT_NEAR(body->position().y, GroundY(), 0.05f);  // never left the ground

    // Walking away ends the contact; the held jump then goes.
    hud()->HandlePointerLeftDown();
    ASSERT_TRUE(RunUntil([this] { return !player()->movement->reachBorder; }, 1.f));
    Seconds(0.2f);
    EXPECT_GT(body->position().y, GroundY() + 0.5f);
}

// The CPU defends standing 9 from the middle and settles within 0.1 of it: the back walls must
// leave room for a character there, or it runs into the wall for good and can never jump.
TEST_F(CharacterTest, ACharacterStandsOnTheDefendingSpotClearOfTheBackWall) {
    for (float x : {9.f, -9.f}) {
        body->SetPosition({x, GroundY()});
        body->SetVelocity({0, 0});
        body->WakeUp();
        Frames(10);
        EXPECT_FALSE(player()->movement->reachBorder) << x << " at " << body->position().x;
        EXPECT_NEAR(body->position().x, x, 0.1f) << x;
    }
}

// Standing on that spot is keeping goal: the goal line is behind it, so a ball driven at the goal
// at head or foot height meets the character before it can count.
TEST_F(CharacterTest, ACharacterOnTheDefendingSpotKeepsOutABallDrivenAtItsGoal) {
    struct Shot {
        const char* name;
        float aboveGround;
    };
    for (float x : {9.f, -9.f})
        for (Shot shot : {Shot{"rolling", 0.3f}, Shot{"at the head", 1.1f}}) {
            SCOPED_TRACE(std::string(shot.name) + (x > 0 ? " right" : " left"));
            ParkCharacters(x > 0 ? -2.f : 2.f);
            body->SetPosition({x, GroundY()});
            body->SetVelocity({0, 0});
            Frames(10);
            const int before = Goals();
            ballBody()->SetPosition({x > 0 ? 6.f : -6.f, GroundY() - 1.1f + shot.aboveGround});
            ballBody()->SetVelocity({x > 0 ? 9.f : -9.f, 0});
            Frames(40);
            EXPECT_EQ(Goals(), before);
            EXPECT_FALSE(gc()->isWaitNewSet);
        }
}

TEST_F(CharacterTest, ACharacterThrownUpwardsStopsUnderItsRoofWhileTheBallGoesOnToTheCeiling) {
    // As a ball squeezed under a shoe throws it: far faster than any jump.
    body->SetPosition({-2.f, GroundY()});
    body->SetVelocity({0, 40.f});
    ballBody()->SetPosition({4.f, 4.f});
    ballBody()->SetVelocity({0, 12.f});
    ballBody()->WakeUp();
    float highest = GroundY(), ballHighest = 0;
    for (int frame = 0; frame < 40; ++frame) {
        Frames(1);
        highest = std::max(highest, body->position().y);
        ballHighest = std::max(ballHighest, ballBody()->position().y);
    }
    constexpr float kRoof = 6.f, kHeadRadius = 0.78f, kViewTop = -4.36f + 19.2f * 9.f / 16.f;
    EXPECT_LT(highest + kHeadRadius, kRoof + 0.05f);
    EXPECT_LT(highest + kHeadRadius, kViewTop) << "the head stays in sight";
    EXPECT_GT(ballHighest, kRoof + 0.1f) << "the roof is the characters' only";
}

TEST_F(CharacterTest, DirectionFlagsFollowTheLatestPressAndLeftWinsATie) {
    // Both arrows in one frame: left.
    engine::Input::KeyEvent(engine::Key::Left, true);
    engine::Input::KeyEvent(engine::Key::Right, true);
    Frames(2);
    EXPECT_TRUE(input()->isPointerLeftDown);
    EXPECT_FALSE(input()->isPointerRightDown);
    EXPECT_EQ(player()->property.direction, Dir::Left);
    EXPECT_LT(body->velocity().x, -5.f);
    engine::Input::KeyEvent(engine::Key::Left, false);
    engine::Input::KeyEvent(engine::Key::Right, false);
    Frames(1);

    // Holding right, pressing then releasing left: standing, though right is still held.
    hud()->HandlePointerRightDown();
    Frames(3);
    EXPECT_EQ(player()->property.direction, Dir::Right);
    hud()->HandlePointerLeftDown();
    Frames(3);
    EXPECT_EQ(player()->property.direction, Dir::Left);
    hud()->HandlePointerLeftUp();
    Seconds(1.f);
    EXPECT_FALSE(input()->isPointerRightDown);
    EXPECT_EQ(player()->property.direction, Dir::Stop);
    EXPECT_NEAR(body->velocity().x, 0.f, 0.05f);
    // Right has to be pressed again.
    hud()->HandlePointerRightDown();
    Frames(3);
    EXPECT_EQ(player()->property.direction, Dir::Right);
    EXPECT_GT(body->velocity().x, 5.f);
}

TEST_F(CharacterTest, BumpingTheCpuPushesOnlyTheHumanAwayFromIt) {
    const float mass = body->mass();
    ASSERT_GT(mass, 0.f);
    for (Field side : {Field::Left, Field::Right}) {
        player()->property.field = side;
        body->SetVelocity({0, 0});
        player()->OnContactBegin(ContactWith(GameConfig::CPU_NAME, GameConfig::CPU_TAG));
        EXPECT_NEAR(body->velocity().x, (side == Field::Left ? 3.f : -3.f) / mass, 1e-4f);
    }
    auto* cpu = cpuObject()->GetComponent<CharacterControl>();
    auto* cpuBody = cpuObject()->GetComponent<engine::RigidBody2D>();
    cpuBody->SetVelocity({0, 0});
    cpu->OnContactBegin(ContactWith("Player", "Player"));
    EXPECT_EQ(cpuBody->velocity().x, 0.f);
}

TEST_F(CharacterTest, BallAtOrAboveTheCentreIsAHeaderBelowIsAFootContact) {
    struct Case {
        float dy;  // contact height relative to the character's centre
        TypeAnimCharacter anim;
        const char* sound;
        float dv;  // force * step / ball mass
    };
    const float step = engine::Time::fixedDeltaTime;
    for (const Case& c : {Case{0.f, TypeAnimCharacter::HeadKick, "sounds/ball_hit_2.wav", 250.f * step},
                          Case{0.5f, TypeAnimCharacter::HeadKick, "sounds/ball_hit_2.wav", 250.f * step},
                          Case{-0.01f, TypeAnimCharacter::FootKick, "sounds/ball_hit_3.wav", 300.f * step}}) {
        SCOPED_TRACE(c.dy);
        HoldBallInTheAir();
        const int sounds = OneShots(c.sound), effects = ActiveHitEffects();
        const engine::Vec2 at{body->position().x, body->position().y + c.dy};
        player()->OnContactBegin(ContactWith("Ball", GameConfig::BALL, at));
        EXPECT_TRUE(Playing(c.anim));
        EXPECT_EQ(OneShots(c.sound), sounds + 1);
        EXPECT_EQ(ActiveHitEffects(), effects + 1);
        // A force for one physics step, not an impulse.
        Frames(2);
        EXPECT_NEAR(ballBody()->velocity().y, c.dv / ballBody()->mass(), 0.05f);
        EXPECT_NEAR(ballBody()->velocity().x, 0.f, 1e-4f);
    }
}

TEST_F(CharacterTest, KickReachesOnlyANearBallNoHigherThanTheCentre) {
    struct Case {
        engine::Vec2 offset;  // ball from the character's centre
        bool pushed;
    };
    const float dv = 400.f * engine::Time::fixedDeltaTime;
    // To the character's left, away from the CPU parked on its right; the reach is a squared 8.
    for (const Case& c : {Case{{-2.f, -0.5f}, true}, Case{{-2.f, 0.f}, true}, Case{{-2.8f, -0.2f}, true},
                          Case{{-2.9f, -0.3f}, false}, Case{{-2.f, 0.3f}, false}}) {
        SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
        HoldBallInTheAir();
        ballBody()->SetPosition(body->position() + c.offset);
        hud()->ButtonKick();
        EXPECT_TRUE(Playing(TypeAnimCharacter::Kick));
        Frames(2);
        EXPECT_NEAR(ballBody()->velocity().y, c.pushed ? dv / ballBody()->mass() : 0.f, 0.05f);
    }
}

TEST_F(CharacterTest, ControlsWithoutAnInputDoNothing) {
    hud()->inputControlPlayer.reset();
    hud()->HandlePointerLeftDown();
    hud()->HandlePointerRightDown();
    hud()->HandlePointerJumpDown();
    hud()->HandlePointerKickDown();
    hud()->ButtonKick();
    Frames(3);
    EXPECT_FALSE(input()->isPointerLeftDown || input()->isPointerRightDown || input()->isPointerJumpDown ||
                 input()->isPointerKickDown);
    EXPECT_EQ(player()->property.direction, Dir::Stop);
}

TEST_F(CharacterTest, BallDroppedOnTheHeadIsHeadedUp) {
    body->SetPosition({0, GroundY()});
    Seconds(0.2f);
    ballBody()->SetPosition({body->position().x, 1.f});
    ballBody()->SetVelocity({0, 0});
    const int headers = OneShots("sounds/ball_hit_2.wav");
    ASSERT_TRUE(RunUntil([&] { return OneShots("sounds/ball_hit_2.wav") > headers; }, 1.5f));
    Frames(3);
    EXPECT_GT(ballBody()->velocity().y, 0.f);
    EXPECT_EQ(OneShots("sounds/ball_hit_3.wav"), 0);
}

TEST_F(CharacterTest, DuringKickOffTheHumanJumpsButCannotRunAndBallContactsDoNothing) {
    ASSERT_TRUE(ShootInto(GameConfig::GOAL_LEFT));
    ASSERT_TRUE(gc()->isWaitNewSet);
    body->SetPosition({-2.f, GroundY()});
    body->SetVelocity({0, 0});
    Seconds(0.2f);

    hud()->HandlePointerRightDown();
    Seconds(0.5f);
    EXPECT_NEAR(body->position().x, -2.f, 0.01f);
    EXPECT_NE(player()->property.direction, Dir::Right);
    hud()->HandlePointerRightUp();

    hud()->HandlePointerJumpDown();
    Seconds(0.2f);
    EXPECT_GT(body->position().y, GroundY() + 0.5f);
    hud()->handlePointerJumpUp();

    HoldBallInTheAir();
    const size_t sounds = silent->oneShots().size();
    const int effects = ActiveHitEffects();
    player()->OnContactBegin(ContactWith("Ball", GameConfig::BALL, body->position()));
    Frames(2);
    EXPECT_EQ(ballBody()->velocity().y, 0.f);
    EXPECT_EQ(ActiveHitEffects(), effects);
    EXPECT_EQ(silent->oneShots().size(), sounds);
}

}  // namespace
