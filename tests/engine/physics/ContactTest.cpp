#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider2D.h"

namespace physics_test {
namespace {

class ContactTest : public PhysicsTest {};

TEST_F(ContactTest, BeginAndEndReachBothSidesAfterTheStepWithNamesTagsAndPoints) {
    GameObject* ground = Ground();
    RigidBody2D* ball = Ball("Ball", {0, 1});
    Listen(ground);
    Listen(&ball->gameObject());
    for (int i = 0; i < 120 && contacts.empty(); ++i) Tick();
    ASSERT_EQ(contacts.size(), 2u);

    const auto& toBall = contacts[0].self == "Ball" ? contacts[0] : contacts[1];
    const auto& toGround = contacts[0].self == "Ball" ? contacts[1] : contacts[0];
    EXPECT_TRUE(toBall.begin && toGround.begin);
    EXPECT_EQ(toBall.otherName, "Ground");
    EXPECT_EQ(toBall.otherTag, "Field");
    EXPECT_EQ(toGround.otherName, "Ball");
    EXPECT_EQ(toGround.otherTag, "Ball");
    ASSERT_FALSE(toBall.points.empty());
    EXPECT_NEAR(toBall.points[0].y, 0.f, 0.05f);
    EXPECT_NEAR(toBall.points[0].x, 0.f, 0.05f);
    EXPECT_NEAR(toBall.normal.y, -1.f, 1e-3f);  // from us towards them
    EXPECT_NEAR(toGround.normal.y, 1.f, 1e-3f);
    EXPECT_LT(toGround.relativeVelocity.y, -1.f);  // the ball comes down at the ground
    EXPECT_FALSE(toBall.worldLocked || toGround.worldLocked);

    contacts.clear();
    ball->SetPosition({0, 3});
    Tick();
    EXPECT_EQ(Count("Ball", false, "Ground"), 1);
    EXPECT_EQ(Count("Ground", false, "Ball"), 1);
    EXPECT_TRUE(contacts[0].points.empty());
}

// Runs a small pile-up and returns what was heard, in delivery order.
std::vector<std::string> PileUp() {
    PhysicsRig run;
    run.Open();
    run.Listen(run.Ground());
    for (int i = 0; i < 5; ++i)
        run.Listen(&run.Ball("Ball" + std::to_string(i), {i * 0.25f - 0.5f, 1.f + i})->gameObject());
    run.Tick(180);
    std::vector<std::string> heard;
    for (auto& e : run.contacts) heard.push_back(e.self + (e.begin ? "+" : "-") + e.otherName);
    run.Close();
    return heard;
}

TEST(ContactOrder, SameSceneGivesTheSameEventsInTheSameOrder) {
    auto a = PileUp();
    auto b = PileUp();
    EXPECT_GT(a.size(), 10u);
    EXPECT_EQ(a, b);
}

TEST_F(ContactTest, ReachesTheBodyObjectAndTheChildColliderObjectOncePerColliderPair) {
    Ground();
    GameObject* character = Make("Cpu", {0, 2}, "Player");
    auto* rb = character->AddComponent<RigidBody2D>();
    rb->SetFixedRotation(true);
    GameObject* body = character->CreateChild("Body");
    auto* capsule = body->AddComponent<CapsuleCollider2D>();
    capsule->SetDirection(CapsuleDirection2D::Horizontal);
    capsule->SetSize({1.6f, 0.6f});  // lands on both ends and the middle: three fixtures touch
    ASSERT_EQ(capsule->fixtureCount(), 3);
    Listen(character);
    Listen(body);
    for (int i = 0; i < 120 && contacts.empty(); ++i) Tick();
    Tick(30);
    EXPECT_EQ(Count("Cpu", true, "Ground"), 1);
    EXPECT_EQ(Count("Body", true, "Ground"), 1);
    EXPECT_EQ(contacts.size(), 2u);
}

TEST_F(ContactTest, OtherSideIsTheRigidBodyObject) {
    GameObject* ground = Ground();
    Listen(ground);
    GameObject* character = Make("Player", {0, 2}, "Player");
    character->AddComponent<RigidBody2D>();
    character->CreateChild("Head")->AddComponent<CircleCollider2D>();
    for (int i = 0; i < 120 && contacts.empty(); ++i) Tick();
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(contacts[0].otherName, "Player");
    EXPECT_EQ(contacts[0].otherTag, "Player");
}

TEST_F(ContactTest, DisablingAColliderEndsItsContactsAndEnablingStartsThemAgain) {
    GameObject* ground = Ground();
    RigidBody2D* ball = Ball("Ball", {0, 0.29f});
    Listen(ground);
    Listen(&ball->gameObject());
    Tick(2);
    ASSERT_EQ(Count("Ball", true), 1);
    auto* col = ball->GetComponent<CircleCollider2D>();
    col->SetEnabled(false);
    EXPECT_EQ(col->fixtureCount(), 0);
    Tick();
    EXPECT_EQ(Count("Ball", false, "Ground"), 1);
    EXPECT_EQ(Count("Ground", false, "Ball"), 1);
    Tick(20);
    EXPECT_LT(ball->position().y, 0.f);  // nothing holds it up any more

    ball->SetPosition({0, 0.29f});
    ball->SetVelocity({});
    col->SetEnabled(true);
    Tick(2);
    EXPECT_EQ(Count("Ball", true), 2);
}

TEST_F(ContactTest, LayerPairSwitchedOffPassesThroughAndCollidesAgainWhenOn) {
    int ballLayer = Layers::NameToLayer("Ball");
    int fieldLayer = Layers::NameToLayer("Field");
    ASSERT_NE(ballLayer, fieldLayer);
    EXPECT_EQ(Layers::NameToLayer("Ball"), ballLayer);
    EXPECT_EQ(Layers::LayerToName(ballLayer), "Ball");
    EXPECT_EQ(Layers::NameToLayer(""), -1);

    GameObject* ground = Ground();
    ground->layer = fieldLayer;
    RigidBody2D* ball = Ball("Ball", {0, 0.29f});
    ball->gameObject().layer = ballLayer;
    Listen(&ball->gameObject());
    Tick(2);
    ASSERT_EQ(Count("Ball", true), 1);

    Physics2D::IgnoreLayerCollision(ballLayer, fieldLayer);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(fieldLayer, ballLayer));
    Tick();
    EXPECT_EQ(Count("Ball", false, "Ground"), 1);
    Tick(30);
    EXPECT_LT(ball->position().y, -0.5f);

    ball->SetPosition({0, 1});
    Physics2D::IgnoreLayerCollision(ballLayer, fieldLayer, false);
    Tick(60);
    EXPECT_EQ(Count("Ball", true), 2);
    EXPECT_GT(ball->position().y, 0.25f);

    // Moving the object to an ignored layer at run time refilters it too.
    int ghost = Layers::NameToLayer("Ghost");
    Physics2D::IgnoreLayerCollision(ghost, fieldLayer);
    ball->gameObject().layer = ghost;
    Tick(30);
    EXPECT_EQ(Count("Ball", false), 2);
    EXPECT_LT(ball->position().y, -0.5f);
}

TEST_F(ContactTest, IgnoredColliderPairDoesNotCollide) {
    GameObject* ground = Ground();
    RigidBody2D* ball = Ball("Ball", {0, 1});
    Physics2D::IgnoreCollision(ground->GetComponent<Collider2D>(), ball->GetComponent<Collider2D>());
    Tick(60);
    EXPECT_LT(ball->position().y, -0.5f);
}

enum class Kill { DeferOther, ImmediateOther, ImmediateSelf };

class DestroyInCallback : public PhysicsTest, public ::testing::WithParamInterface<Kill> {};

TEST_P(DestroyInCallback, IsSafeAndTheSurvivorHearsTheEnd) {
    GameObject* ground = Ground();
    RigidBody2D* ball = Ball("Ball", {0, 1});
    ContactLog* groundLog = Listen(ground);
    ContactLog* ballLog = Listen(&ball->gameObject());
    Ref<GameObject> ballRef(&ball->gameObject());
    Kill kill = GetParam();
    groundLog->onBegin = [&](const Contact2D& c) {
        if (kill == Kill::DeferOther) Destroy(c.otherObject.get());
        if (kill == Kill::ImmediateOther) engine->DestroyImmediate(c.otherObject.get());
    };
    ballLog->onBegin = [&](const Contact2D&) {
        if (kill == Kill::ImmediateSelf) engine->DestroyImmediate(ballRef.get());
    };
    for (int i = 0; i < 120 && !contacts.size(); ++i) Tick();
    Tick(5);
    EXPECT_FALSE(ballRef);
    EXPECT_EQ(Count("Ground", true, "Ball"), 1);
    ASSERT_EQ(Count("Ground", false, "Ball"), 1);
    for (auto& e : contacts) {
        if (e.self == "Ground" && !e.begin) {
            EXPECT_FALSE(e.otherAlive);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kills, DestroyInCallback,
                         ::testing::Values(Kill::DeferOther, Kill::ImmediateOther, Kill::ImmediateSelf));

TEST_F(ContactTest, DisablingTheRigidBodyEndsContactsAndLeavesAStaticCollider) {
    GameObject* ground = Ground();
    Listen(ground);
    RigidBody2D* ball = Ball("Ball", {0, 0.29f});
    Tick(2);
    ball->SetEnabled(false);
    Tick();
    auto* col = ball->GetComponent<Collider2D>();
    EXPECT_EQ(col->attachedRigidbody(), nullptr);
    EXPECT_EQ(col->fixtureCount(), 1);
    EXPECT_EQ(Count("Ground", true), 1);
    EXPECT_EQ(Count("Ground", false), 1);
    ball->SetEnabled(true);
    Tick();
    EXPECT_EQ(col->attachedRigidbody(), ball);
}

TEST_F(ContactTest, TriggerReportsButDoesNotStop) {
    GameObject* zone = Make("GoalMouth", {0, 0});
    auto* box = zone->AddComponent<BoxCollider2D>();
    box->SetSize({1, 1});
    box->SetTrigger(true);
    Listen(zone);
    RigidBody2D* ball = Ball("Ball", {0, 2});
    Tick(60);
    EXPECT_LT(ball->position().y, -1.f);
    EXPECT_EQ(Count("GoalMouth", true, "Ball"), 1);
    EXPECT_EQ(Count("GoalMouth", false, "Ball"), 1);
}

TEST_F(ContactTest, ABeginWhoseOtherSideIsDestroyedBeforeItIsDeliveredIsNotTold) {
    // The ball lands on the seam of two slabs: both begins come out of the same step.
    for (const char* name : {"Left", "Right"}) {
        GameObject* slab = Make(name, {name[0] == 'L' ? -0.5f : 0.5f, -0.5f});
        slab->AddComponent<BoxCollider2D>()->SetSize({1, 1});
    }
    RigidBody2D* ball = Ball("Ball", {0, 0.35f});
    ContactLog* log = Listen(&ball->gameObject());
    // Whichever slab is heard first takes the other one away at once.
    log->onBegin = [this](const Contact2D& c) {
        if (GameObject* other = scene->Find(c.otherName == "Left" ? "Right" : "Left"))
            engine->DestroyImmediate(other);
    };
    for (int i = 0; i < 60 && contacts.empty(); ++i) Tick();
    Tick();
    EXPECT_EQ(Count("Ball", true), 1);
    for (const auto& e : contacts) EXPECT_TRUE(!e.begin || e.otherAlive) << e.otherName;
}

}  // namespace
}  // namespace physics_test
