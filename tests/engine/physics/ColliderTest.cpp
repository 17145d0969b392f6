#include "PhysicsFixture.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"

namespace physics_test {
namespace {

class ColliderTest : public PhysicsTest {};

bool Finds(Vec2 at, Collider2D* c) {
    auto hits = Physics2D::OverlapCircle(at, 0.01f);
    return std::find(hits.begin(), hits.end(), c) != hits.end();
}

TEST_F(ColliderTest, ScaledCircleCollidesAtItsNewSize) {
    GameObject* head = Make("Head", {0, 0});
    auto* circle = head->AddComponent<CircleCollider2D>();
    RigidBody2D* ball = Ball("Ball", {1.5f, 0}, 0.4f);
    ball->SetGravityScale(0);
    Listen(&ball->gameObject());
    Tick(3);
    EXPECT_TRUE(contacts.empty());
    EXPECT_FALSE(Finds({1.2f, 0}, circle));

    head->transform().SetLocalScale({3, 3, 1});  // radius 1.5 now reaches the ball
    Tick();
    EXPECT_TRUE(Finds({1.2f, 0}, circle));
    EXPECT_EQ(Count("Ball", true, "Head"), 1);
    Tick(10);
    EXPECT_GT(ball->position().x, 1.8f);  // pushed out
}

TEST_F(ColliderTest, ShapesFollowParentScaleAndMirror) {
    struct Case {
        Vec3 parentScale;
        Vec2 inside, outside;
    } cases[] = {
        {{1, 1, 1}, {0.9f, 0}, {-0.9f, 0}},
        {{-1, 1, 1}, {-0.9f, 0}, {0.9f, 0}},      // mirrored: the offset flips
        {{2, 0.5f, 1}, {1.8f, 0}, {0.9f, 0.4f}},  // non-uniform
    };
    for (const Case& k : cases) {
        GameObject* parent = Make("Character", {0, 0});
        parent->transform().SetLocalScale(k.parentScale);
        GameObject* child = parent->CreateChild("Shape");
        auto* box = child->AddComponent<BoxCollider2D>();
        box->SetOffset({0.75f, 0});
        box->SetSize({0.5f, 0.5f});
        Tick();
        EXPECT_TRUE(Finds(k.inside, box)) << k.parentScale.x << "," << k.parentScale.y;
        EXPECT_FALSE(Finds(k.outside, box)) << k.parentScale.x << "," << k.parentScale.y;
        engine->DestroyImmediate(parent);
    }
}

TEST_F(ColliderTest, GrowingUnderARestingBallKeepsTheContact) {
    GameObject* platform = Make("Platform", {0, -0.5f}, "Field");
    platform->AddComponent<BoxCollider2D>()->SetSize({2, 1});
    RigidBody2D* ball = Ball("Ball", {0, 0.3f});
    Listen(&ball->gameObject());
    Tick(5);
    ASSERT_EQ(Count("Ball", true), 1);
    for (int i = 1; i <= 30; ++i) {
        platform->transform().SetLocalScale({1 + i * 0.05f, 1, 1});
        Tick();
    }
    EXPECT_EQ(Count("Ball", true), 1);
    EXPECT_EQ(Count("Ball", false), 0);
}

TEST_F(ColliderTest, KinematicFollowerHitsTheBallWithItsSwingSpeed) {
    for (bool follows : {true, false}) {
        GameObject* character = Make("Character", {-2, 0});
        GameObject* shoe = character->CreateChild("Shoe");
        auto* rb = shoe->AddComponent<RigidBody2D>();
        rb->SetBodyType(BodyType2D::Kinematic);
        rb->kinematicFollowsTransform = follows;
        shoe->AddComponent<BoxCollider2D>()->SetSize({0.4f, 0.4f});
        RigidBody2D* ball = Ball("Ball", {0, 0});
        ball->SetGravityScale(0);
        // The "animation" swings the shoe forward at 6 units per second.
        for (int i = 0; i < 30; ++i) {
            shoe->transform().SetLocalPosition({i * 0.1f, 0, 0});
            Tick();
        }
        if (follows) {
            EXPECT_NEAR(rb->velocity().x, 6.f, 0.01f);
            EXPECT_GT(ball->velocity().x, 6.f);
        } else {
            EXPECT_LT(ball->velocity().x, 6.f);  // a teleporting shape only shoves
        }
        engine->DestroyImmediate(character);
        engine->DestroyImmediate(&ball->gameObject());
    }
}

TEST_F(ColliderTest, ColliderMovesOntoARigidBodyAddedLater) {
    GameObject* go = Make("Crate", {0, 2});
    auto* box = go->AddComponent<BoxCollider2D>();
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    auto* rb = go->AddComponent<RigidBody2D>();
    EXPECT_EQ(box->attachedRigidbody(), rb);
    Tick(10);
    EXPECT_LT(go->transform().position().y, 2.f);
    EXPECT_TRUE(Finds(go->transform().position().xy(), box));
}

TEST_F(ColliderTest, PolygonAndEdgeShapes) {
    GameObject* poly = Make("Wheel", {0, 0});
    auto* pc = poly->AddComponent<PolygonCollider2D>();
    std::vector<Vec2> ring;
    for (int i = 0; i < 12; ++i) ring.push_back({std::cos(i * kPi / 6), std::sin(i * kPi / 6)});
    pc->SetPoints(ring);
    EXPECT_EQ(pc->fixtureCount(), 2);  // 12 corners do not fit one Box2D polygon
    EXPECT_TRUE(Finds({0.9f, 0}, pc));
    EXPECT_TRUE(Finds({-0.9f, 0.1f}, pc));

    pc->SetPoints({{0, 0}, {2, 0}, {1, 0.2f}, {2, 2}, {0, 2}});  // concave: its hull, with a warning
    EXPECT_TRUE(Log::Contains("not convex", LogLevel::Warning));
    EXPECT_TRUE(Finds({1, 0.1f}, pc));

    GameObject* floor = Make("Floor", {0, -3}, "Field");
    auto* edge = floor->AddComponent<EdgeCollider2D>();
    edge->SetPoints({{-5, 1}, {0, 0}, {5, 1}});
    EXPECT_EQ(edge->fixtureCount(), 2);
    RigidBody2D* ball = Ball("Ball", {3, 0});
    for (int i = 0; i < 120; ++i) {
        Tick();
        Vec2 p = ball->position();
        ASSERT_GT(p.y, -3.05f + std::fabs(p.x) / 5) << i;  // held by the edges while it rolls
    }
    EXPECT_LT(std::fabs(ball->position().x), 3.f);
}

TEST_F(ColliderTest, OverlapCircleHonoursTheLayerMask) {
    int a = Layers::NameToLayer("Player");
    int b = Layers::NameToLayer("Ball");
    GameObject* p = Make("P", {0, 0});
    p->layer = a;
    auto* pc = p->AddComponent<CircleCollider2D>();
    GameObject* q = Make("Q", {0.5f, 0});
    q->layer = b;
    auto* qc = q->AddComponent<CircleCollider2D>();
    EXPECT_EQ(Physics2D::OverlapCircle({0.25f, 0}, 0.1f), (std::vector<Collider2D*>{pc, qc}));
    EXPECT_EQ(Physics2D::OverlapCircle({0.25f, 0}, 0.1f, 1u << b), (std::vector<Collider2D*>{qc}));
    RaycastHit2D hit = Physics2D::Raycast({-5, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, pc);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

}  // namespace
}  // namespace physics_test
