/*
 * Puts an engine, one live scene and a physics world together for physics tests, and offers
 * helpers that fill the scene with bodies and colliders. A listener component turns contact
 * callbacks into entries in a vector that the rig owns. A test makes its objects, attaches
 * listeners, ticks, then reads the entries or the bodies. Open has to run before the helpers,
 * because they go through the pointers it sets.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestProcess.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RigidBody2D.h"

namespace physics_test {
using namespace engine;

constexpr float kDt = 1.f / 60.f;

// Writes down every contact its object hears, and can act on one.
struct ContactLog : Component {
    struct Entry {
        std::string self;
        bool begin;
        std::string otherName, otherTag;
        std::vector<Vec2> points;
        Vec2 normal;
        Vec2 relativeVelocity;
        // Tested during the callback, while the names above are copied as strings, so an entry
        // stays readable after the other object is gone.
        bool otherAlive;
        // Also false when there is no current world.
        bool worldLocked;
    };
    // Not owned. When null, nothing is recorded but onBegin and onEnd still run.
    std::vector<Entry>* out = nullptr;
    std::function<void(const Contact2D&)> onBegin, onEnd;

    void Record(const Contact2D& c, bool begin) {
        PhysicsWorld* w = PhysicsWorld::Current();
        if (out)
            out->push_back({gameObject().name, begin, c.otherName, c.otherTag, c.points, c.normal,
                            c.relativeVelocity, static_cast<bool>(c.otherObject), w && w->isStepping()});
    }
    void OnContactBegin(const Contact2D& c) override {
        // Recording comes first, so the entry shows the state before onBegin acts on the objects.
        Record(c, true);
        if (onBegin) onBegin(c);
    }
    void OnContactEnd(const Contact2D& c) override {
        Record(c, false);
        if (onEnd) onEnd(c);
    }
};

// An engine with a physics world and a live scene, ticking one 1/60 s physics step per frame.
class PhysicsRig {
  public:
    void Open() {
        Log::SetEcho(false, false);
        Log::Clear();
        engine = std::make_unique<Engine>();
        // Equal to the frame time Tick passes. A test that wants several steps per frame lowers it
        // after Open.
        Time::fixedDeltaTime = kDt;
        scene = &engine->sceneManager().CreateLiveScene("Test");
        world = &PhysicsWorld::Install(*engine);
    }
    // Destroys the engine while contacts still exists. Left to the destructors, contacts would go
    // first, being declared later, and the listeners would hold a dangling pointer.
    void Close() { engine.reset(); }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Tick(kDt);
    }

    GameObject* Make(const std::string& name, Vec2 pos, const std::string& tag = "Untagged") {
        GameObject* go = scene->CreateGameObject(name);
        go->tag = tag;
        go->transform().SetLocalPosition({pos.x, pos.y, 0});
        return go;
    }
    // A static box whose top is at y = 0.
    GameObject* Ground(const std::string& name = "Ground", const std::string& tag = "Field") {
        // Centre -0.5 plus half the height of 1 gives the top at 0. The box spans x from -10 to
        // 10.
        GameObject* go = Make(name, {0, -0.5f}, tag);
        go->AddComponent<BoxCollider2D>()->SetSize({20, 1});
        return go;
    }
    RigidBody2D* Ball(const std::string& name, Vec2 pos, float radius = 0.3f) {
        GameObject* go = Make(name, pos, "Ball");
        auto* rb = go->AddComponent<RigidBody2D>();
        go->AddComponent<CircleCollider2D>()->SetRadius(radius);
        return rb;
    }
    ContactLog* Listen(GameObject* go) {
        auto* l = go->AddComponent<ContactLog>();
        l->out = &contacts;
        return l;
    }
    // Counts the entries heard by self. An empty other matches whatever the partner is called.
    int Count(const std::string& self, bool begin, const std::string& other = "") const {
        int n = 0;
        for (auto& e : contacts)
            if (e.self == self && e.begin == begin && (other.empty() || e.otherName == other)) ++n;
        return n;
    }

    std::unique_ptr<Engine> engine;
    Scene* scene = nullptr;
    PhysicsWorld* world = nullptr;
    std::vector<ContactLog::Entry> contacts;
};

class PhysicsTest : public EngineProcessTest, public PhysicsRig {
  protected:
    void SetUp() override {
        EngineProcessTest::SetUp();
        Open();
    }
    void TearDown() override {
        // Reverse of SetUp: the engine goes before the base class cleans up.
        Close();
        EngineProcessTest::TearDown();
    }
};

}  // namespace physics_test
