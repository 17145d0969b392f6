/*
 * Checks how a rigid body answers forces, impulses, sleep, teleports, mass changes and kinematic
 * moves. The tests call the body directly, tick the rig, and compare velocity, position or mass
 * with values worked out by hand. Gravity is switched off where it would blur the sum. Several
 * tests also follow the link between body and Transform, in both directions.
 */
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

class RigidBody2DTest : public PhysicsTest {};

TEST_F(RigidBody2DTest, ForceActsForTheNextStepOnlyEvenWithSeveralStepsPerFrame) {
    for (int stepsPerFrame : {1, 3}) {
        Time::fixedDeltaTime = kDt / stepsPerFrame;
        RigidBody2D* rb = Ball("Body" + std::to_string(stepsPerFrame), {0, 5});
        rb->SetGravityScale(0);
        rb->SetMass(2);
        rb->AddForce({10, 4});
        Tick();
        // Force over mass for a single step: 5 / 60 = 0.083 with one step per frame, 5 / 180 =
        // 0.028 with three. A force that lasted the whole frame would give three times the latter.
        float dv = 10.f / 2.f * Time::fixedDeltaTime;
        EXPECT_NEAR(rb->velocity().x, dv, 1e-5f) << stepsPerFrame;
        EXPECT_NEAR(rb->velocity().y, dv * 0.4f, 1e-5f) << stepsPerFrame;
        Tick(3);
        EXPECT_NEAR(rb->velocity().x, dv, 1e-5f) << stepsPerFrame;
        // The next pass starts its body at the same spot, so this one has to be gone.
        engine->DestroyImmediate(&rb->gameObject());
    }
}

TEST_F(RigidBody2DTest, ImpulseChangesVelocityAtOnceByImpulseOverMass) {
    RigidBody2D* rb = Ball("Body", {0, 5});
    rb->SetGravityScale(0);
    rb->SetMass(4);
    rb->AddImpulse({8, 0});
    EXPECT_NEAR(rb->velocity().x, 2.f, 1e-5f);
    // 30 frames are half a second, so 2 units per second covers 1 unit.
    Tick(30);
    EXPECT_NEAR(rb->velocity().x, 2.f, 1e-5f);
    EXPECT_NEAR(rb->gameObject().transform().position().x, 1.f, 1e-3f);  // written back to the Transform
}

TEST_F(RigidBody2DTest, SleepingBodyStaysPutUnderGravityAndForcesUntilWoken) {
    RigidBody2D* rb = Ball("Ball", {0, 5});
    Tick(5);
    rb->Sleep();
    Vec2 held = rb->position();
    EXPECT_TRUE(rb->IsSleeping());
    // Sleep also drops the speed gained in five frames of falling.
    EXPECT_EQ(rb->velocity(), Vec2{});

    Tick(30);
    // After an explicit Sleep neither a force nor an impulse wakes the body, unlike one that dozed
    // off by itself, as the next test shows.
    rb->AddForce({0, 500});
    rb->AddImpulse({3, 0});
    Tick(30);
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_EQ(rb->position(), held);

    rb->SetPosition({2, 6});  // a teleport while asleep keeps it asleep
    Tick(10);
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_EQ(rb->position(), (Vec2{2, 6}));
    EXPECT_EQ(rb->gameObject().transform().position().xy(), (Vec2{2, 6}));

    rb->WakeUp();
    Tick(10);
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_LT(rb->position().y, 6.f);
}

TEST_F(RigidBody2DTest, ForceWakesABodyThatCameToRestByItself) {
    Ground();
    // With radius 0.3 the ball just touches the ground's top at y = 0, so it has no fall to settle
    // from.
    RigidBody2D* rb = Ball("Ball", {0, 0.3f});
    Tick(120);  // Box2D lays a resting body to sleep after half a second
    ASSERT_TRUE(rb->IsSleeping());
    rb->AddForce({0, 600});
    Tick();
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_GT(rb->velocity().y, 0.f);
}

TEST_F(RigidBody2DTest, MovingTheTransformTeleportsTheBody) {
    RigidBody2D* rb = Ball("Ball", {0, 5});
    rb->SetGravityScale(0);
    rb->gameObject().transform().SetLocalPosition({3, 1, 0});
    // The new Transform position reaches the body during the tick.
    Tick();
    EXPECT_NEAR(rb->position().x, 3.f, 1e-5f);
    EXPECT_NEAR(rb->position().y, 1.f, 1e-5f);
}

TEST_F(RigidBody2DTest, MassFromDensityOrSetExplicitly) {
    GameObject* go = Make("Box", {0, 0});
    auto* rb = go->AddComponent<RigidBody2D>();
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetSize({2, 1});
    box->SetDensity(3);
    // Area 2 x 1 times density 3.
    EXPECT_NEAR(rb->mass(), 6.f, 1e-4f);
    rb->SetMass(1.5f);
    EXPECT_NEAR(rb->mass(), 1.5f, 1e-5f);
    go->transform().SetLocalScale({2, 2, 1});  // an explicit mass survives a rebuild
    Tick();
    EXPECT_NEAR(rb->mass(), 1.5f, 1e-5f);
    rb->SetMass(0);
    // Zero hands the mass back to the density. The scale of 2 now counts: 4 x 2 x 3 = 24.
    EXPECT_NEAR(rb->mass(), 24.f, 1e-3f);
}

TEST_F(RigidBody2DTest, KinematicMovePositionArrivesInOneStepAndStops) {
    GameObject* go = Make("Platform", {0, 0});
    auto* rb = go->AddComponent<RigidBody2D>();
    rb->SetBodyType(BodyType2D::Kinematic);
    go->AddComponent<BoxCollider2D>();
    rb->MovePosition({1, 0.5f});
    Tick();
    EXPECT_NEAR(rb->position().x, 1.f, 1e-4f);
    EXPECT_NEAR(rb->position().y, 0.5f, 1e-4f);
    // More steps must not carry the platform on: the speed that took it to the target may not
    // outlast the step.
    Tick(5);
    EXPECT_NEAR(rb->position().x, 1.f, 1e-4f);
}

}  // namespace
}  // namespace physics_test
