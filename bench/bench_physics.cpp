// Cost of one physics step of a match-sized world: with our sync and contact delivery, and the bare
// Box2D step of the same world.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"

namespace {
using namespace engine;

// 50 steps per second, so the 250 steps between kick-offs are 5 seconds of game time.
constexpr float kStep = 0.02f;
constexpr float kGroundY = -3.4f;

// Begins and ends share one tally, so a touch that starts and stops adds two per notified counter.
// count has to be set before the first contact, as it is used without a null test.
struct ContactCounter : Component {
    int64_t* count = nullptr;
    void OnContactBegin(const Contact2D&) override { ++*count; }
    void OnContactEnd(const Contact2D&) override { ++*count; }
};

// Two characters with kinematic shoes, a ball and a walled pitch with two goals, built from engine
// components so that both benchmarks step the same bodies. The engine owns the objects; the raw
// pointers are borrowed and die with it. The counters hold the address of contacts, so a Match has
// to stay where it was built.
struct Match {
    std::unique_ptr<Engine> engine;
    PhysicsWorld* world = nullptr;
    RigidBody2D* ball = nullptr;
    RigidBody2D* players[2] = {};
    GameObject* shoes[2] = {};
    int64_t contacts = 0;
    int step = 0;

    Match() {
        Log::SetEcho(false, true);
        engine = std::make_unique<Engine>();
        Scene& scene = engine->sceneManager().CreateLiveScene("Game");
        world = &PhysicsWorld::Install(*engine);
        // pos is local: with a parent it is an offset from that parent, without one a place in the
        // scene.
        auto box = [&](const char* name, const char* tag, Vec2 pos, Vec2 size, GameObject* parent = nullptr) {
            GameObject* go = parent ? parent->CreateChild(name) : scene.CreateGameObject(name);
            go->tag = tag;
            go->transform().SetLocalPosition({pos.x, pos.y, 0});
            go->AddComponent<BoxCollider2D>()->SetSize(size);
            return go;
        };
        GameObject* ground = scene.CreateGameObject("Ground");
        ground->tag = "Field";
        ground->AddComponent<EdgeCollider2D>()->SetPoints({{-10, kGroundY}, {10, kGroundY}});
        box("WallLeft", "Untagged", {-9.9f, 1}, {0.2f, 10});
        box("WallRight", "Untagged", {9.9f, 1}, {0.2f, 10});
        box("Ceiling", "Untagged", {0, 6}, {20, 0.2f});
        for (int side = 0; side < 2; ++side) {
            // Mirrors the x values: the goals stand at -8.6 and 8.6, and the left one's BackWall
            // at -8.6 - 0.8 = -9.4. GoalBorder uses -s instead, which puts it on the pitch side,
            // at -7.85 on the left.
            float s = side == 0 ? -1.f : 1.f;
            GameObject* goal = scene.CreateGameObject(side == 0 ? "Left" : "Right");
            goal->transform().SetLocalPosition({s * 8.6f, kGroundY, 0});
            box(side == 0 ? "TopGoalLeft" : "TopGoalRight", "Untagged", {0, 2.6f}, {1.6f, 0.15f}, goal);
            box(side == 0 ? "GoalLeft" : "GoalRight", "Untagged", {s * 0.3f, 1.2f}, {0.6f, 2.4f}, goal);
            box("GoalBorder", "GoalBorder", {-s * 0.75f, 3.4f}, {0.1f, 1.4f}, goal);
            box("BackWall", "Untagged", {s * 0.8f, 1.3f}, {0.1f, 2.6f}, goal);

            GameObject* ch = scene.CreateGameObject(side == 0 ? "Player" : "Cpu");
            ch->tag = "Player";
            ch->transform().SetLocalPosition({s * 4, kGroundY + 1.2f, 0});
            // Flipping x turns the left character round: its shoe, 0.3 along local x, sits at -4.3
            // rather than -3.7. Drive repeats this mirroring by hand in bare mode.
            if (side == 0) ch->transform().SetLocalScale({-1, 1, 1});
            auto* rb = ch->AddComponent<RigidBody2D>();
            rb->SetFixedRotation(true);
            rb->SetMass(5);
            auto* head = ch->AddComponent<CircleCollider2D>();
            head->SetRadius(0.8f);
            head->SetOffset({0, 0.4f});
            auto* body = ch->AddComponent<CapsuleCollider2D>();
            body->SetSize({0.6f, 1.2f});
            body->SetOffset({0, -0.6f});
            auto* counter = ch->AddComponent<ContactCounter>();
            counter->count = &contacts;
            GameObject* shoe = ch->CreateChild("Shoe");
            shoe->transform().SetLocalPosition({0.3f, -1.1f, 0});
            auto* srb = shoe->AddComponent<RigidBody2D>();
            srb->SetBodyType(BodyType2D::Kinematic);
            // Drive swings the shoe by turning its Transform, and this has the body follow.
            srb->kinematicFollowsTransform = true;
            auto* shoeBox = shoe->AddComponent<BoxCollider2D>();
            shoeBox->SetSize({0.5f, 0.2f});
            // The shoe swings through its own character: scene data keeps them apart.
            world->IgnoreCollision(shoeBox, head);
            world->IgnoreCollision(shoeBox, body);
            players[side] = rb;
            shoes[side] = shoe;
        }
        GameObject* b = scene.CreateGameObject("Ball");
        b->tag = "Ball";
        b->transform().SetLocalPosition({0, 2, 0});
        ball = b->AddComponent<RigidBody2D>();
        ball->SetMass(0.5f);
        auto* bc = b->AddComponent<CircleCollider2D>();
        bc->SetRadius(0.3f);
        bc->SetBounciness(0.7f);
        bc->SetFriction(0.3f);
        auto* counter = b->AddComponent<ContactCounter>();
        counter->count = &contacts;
    }

    // Both characters chase the ball, jump now and then and swing their shoes; every 250 steps the
    // kick-off repeats, so runs of any length see the same mix of flight, bounces and contacts.
    // bare: no Transform sync runs, so the shoes' kinematic bodies are driven here directly.
    void Drive(bool bare) {
        // step starts at 0, so the first call places everything before anything moves.
        if (step % 250 == 0) KickOff();
        ++step;
        Vec2 bp = ball->position();
        for (int side = 0; side < 2; ++side) {
            RigidBody2D* rb = players[side];
            Vec2 p = rb->position();
            Vec2 v = rb->velocity();
            // The chase is horizontal and at constant speed; there is no dead zone, so a character
            // under the ball keeps switching sides.
            v.x = bp.x > p.x ? 5.f : -5.f;
            // Each character may jump once in 50 steps, the two 25 steps apart: the left at step
            // 50, the right at 25 and 75. Standing height is kGroundY + 1.2, so the height test
            // rules out a jump from well above the ground.
            if ((step + side * 25) % 50 == 0 && p.y < kGroundY + 1.3f) v.y = 7;
            rb->SetVelocity(v);
            float t = static_cast<float>(step % 25) / 25.f;
            // One swing takes 25 steps: the angle goes from 0 to about -60 degrees near the middle
            // and back towards 0.
            float swing = -60 * std::sin(t * kPi);
            shoes[side]->transform().SetLocalEulerAngles({0, 0, swing});
            if (bare) {
                float mirror = side == 0 ? -1.f : 1.f;
                b2Body* shoe = shoeBodies[side];
                // The shoe's local offset (0.3, -1.1) applied to the character's position, with x
                // mirrored as its scale does.
                b2Vec2 target{p.x + mirror * 0.3f, p.y - 1.1f};
                b2Vec2 d = target - shoe->GetPosition();
                // A kinematic body moves by its velocity, so this is the speed that closes the gap
                // in exactly one step: 0.1 away gives 0.1 / 0.02 = 5.
                shoe->SetLinearVelocity({d.x / kStep, d.y / kStep});
                // The same for the angle, in radians; the mirrored character's swing changes sign.
                shoe->SetAngularVelocity((mirror * swing * kDeg2Rad - shoe->GetAngle()) / kStep);
            }
        }
    }

    void KickOff() {
        for (int side = 0; side < 2; ++side) {
            players[side]->SetPosition({side == 0 ? -4.f : 4.f, kGroundY + 1.2f});
            players[side]->SetVelocity({});
        }
        ball->SetPosition({0, 2});
        // The ball's sideways speed cycles through -2, -1, 0, 1 and 2 over five kick-offs: step
        // 250 gives -1, and step 1250 is back at -2.
        ball->SetVelocity({static_cast<float>((step / 250) % 5) - 2, 0});
        ball->SetAngularVelocity(0);
    }

    // Filled by the bare benchmark alone; Drive(true) dereferences them, so they must be set
    // before it is called.
    b2Body* shoeBodies[2] = {};
};

// Finds a shoe's Box2D body by place, to within 0.001 on each axis, and returns null when none
// matches. This works because the shoes are the only bodies made kinematic here and start far
// apart, and because it is called before any step moves them.
b2Body* BodyAt(b2World& w, GameObject* go) {
    for (b2Body* b = w.GetBodyList(); b; b = b->GetNext()) {
        b2Vec2 p = b->GetPosition();
        Vec2 q = go->transform().position().xy();
        if (b->GetType() == b2_kinematicBody && std::fabs(p.x - q.x) < 1e-3f && std::fabs(p.y - q.y) < 1e-3f)
            return b;
    }
    return nullptr;
}

void BM_PhysicsWorldStep(benchmark::State& state) {
    Match m;
    for (auto _ : state) {
        // Drive is inside the timed loop in both benchmarks, so its cost is part of both figures.
        m.Drive(false);
        m.world->Step(kStep);
    }
    state.counters["contacts/step"] =
        benchmark::Counter(static_cast<double>(m.contacts) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PhysicsWorldStep);

void BM_BareBox2DStep(benchmark::State& state) {
    Match m;
    // The same bodies and fixtures, stepped by Box2D alone: no sync, filter or listener.
    b2World& w = m.world->box2d();
    for (int side = 0; side < 2; ++side) {
        m.shoeBodies[side] = BodyAt(w, m.shoes[side]);
        // Box2D's own way to keep a character and its shoe apart, in place of our filter.
        b2Filter group;
        // Fixtures sharing a negative group never collide, whereas a positive one would force them
        // to. The left pair gets -1 and the right -2; between different groups the category rules
        // decide, so the two characters still meet.
        group.groupIndex = static_cast<int16>(-(side + 1));
        for (b2Fixture* f = m.shoeBodies[side]->GetFixtureList(); f; f = f->GetNext())
            f->SetFilterData(group);
        // The character's body is recognised by its user data, which holds the RigidBody2D
        // pointer.
        for (b2Body* b = w.GetBodyList(); b; b = b->GetNext())
            if (b->GetUserData().pointer == reinterpret_cast<uintptr_t>(m.players[side]))
                for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->SetFilterData(group);
    }
    b2ContactFilter plainFilter;  // Box2D's own category and group rules
    // Without a listener no contact reaches ContactCounter, which is why this benchmark reports no
    // contacts figure.
    w.SetContactListener(nullptr);
    w.SetContactFilter(&plainFilter);
    for (auto _ : state) {
        m.Drive(true);
        w.Step(kStep, PhysicsWorld::VELOCITY_ITERATIONS, PhysicsWorld::POSITION_ITERATIONS);
    }
}
BENCHMARK(BM_BareBox2DStep);

}  // namespace

BENCHMARK_MAIN();
