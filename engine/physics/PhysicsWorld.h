#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

class b2World;
class b2Body;
class b2Fixture;

namespace engine {

class Engine;
class GameObject;
class Collider2D;
class RigidBody2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

// The physics of one engine, on a b2World. Installed into the engine's physics hook; each step:
// moved Transforms go into their bodies (kinematic followers get their velocities), the colliders'
// layers and scales are checked, one Box2D step runs, body poses go back to the Transforms, and
// then the contact begin/end events Box2D reported are delivered, in the order it reported them,
// to the components of both sides. Events are per collider pair: a collider made of several
// pieces begins once and ends once.
//
// A side of a contact is told about the other: its rigid body's object (or the collider's own
// object when it has no rigid body), that object's name and tag, both colliders, the world contact
// points at begin, the normal from us towards them and their velocity relative to ours.
class PhysicsWorld {
  public:
    static constexpr int VELOCITY_ITERATIONS = 8;
    static constexpr int POSITION_ITERATIONS = 3;

    explicit PhysicsWorld(Vec2 gravity = {0, -9.81f});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Creates the engine's world (or returns the one it has) and hooks it into the frame. The
    // world lives as long as the engine's hook holds it.
    static PhysicsWorld& Install(Engine& engine);
    // The world of the running engine, or null.
    static PhysicsWorld* Current();
    /// Box2D times every step and island for its profile (b2World::GetProfile), some fifty clock
    /// reads a step. Nothing in the game reads the profile, so the timing is off unless asked for.
    static void SetStepProfiling(bool on);
    static bool StepProfiling();

    void Step(float dt);

    Vec2 gravity() const;
    void SetGravity(Vec2 g);

    // Layer pairs collide unless switched off. Switching off ends their contacts on the next
    // step; switching back on lets them collide from the next step.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    // Two particular colliders (e.g. a character's shoe and its own body).
    void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore = true);
    bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b) const;

    // Colliders overlapping the circle, on layers of the mask, in creation order.
    std::vector<Collider2D*> OverlapCircle(Vec2 center, float radius, uint32_t layerMask = 0xFFFFFFFFu) const;
    // The nearest collider along the ray within distance.
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask = 0xFFFFFFFFu) const;

    // The Box2D world itself, for benchmarks and tools; game code stays on the types above.
    b2World& box2d() { return *m_World; }
    // True only inside the Box2D step, where nothing may create or destroy bodies.
    bool isStepping() const;
    /// Replaces an empty Box2D world by a new one (called before a body is made).
    void FreshIfEmpty();
    size_t pendingContactCount() const { return m_Events.size(); }

  private:
    friend class RigidBody2D;
    friend class Collider2D;
    class Listener;
    class Filter;

    struct Side {
        Ref<Collider2D> collider;
        Ref<GameObject> bodyObject;      // the rigid body's object, or the collider's own
        Ref<GameObject> colliderObject;  // the collider's object
        std::string name, tag;           // of bodyObject, kept in case it is gone by delivery
        Vec2 velocity;
    };
    struct Event {
        bool begin = true;
        Side side[2];
        Vec2 points[2];
        int pointCount = 0;
        Vec2 normal;  // from side 0 towards side 1
    };
    using PairKey = std::pair<uint64_t, uint64_t>;

    static PhysicsWorld* Acquire();  // the current world, installed on demand
    void AddBody(RigidBody2D* rb);
    void RemoveBody(RigidBody2D* rb);
    void AddCollider(Collider2D* c);
    void RemoveCollider(Collider2D* c);
    void ResolveAttachments();
    void RefilterLayers(int a, int b);
    bool ShouldCollide(const Collider2D* a, const Collider2D* b) const;
    void OnFixtureBegin(b2Fixture* a, b2Fixture* b, const Event& geometry);
    void OnFixtureEnd(b2Fixture* a, b2Fixture* b);
    void Queue(bool begin, Collider2D* a, Collider2D* b, const Event& geometry, b2Fixture* fa, b2Fixture* fb);
    void Deliver();
    void DeliverSide(const Event& e, int s);

    Engine* m_Engine = nullptr;
    std::unique_ptr<b2World> m_World;
    std::unique_ptr<Listener> m_Listener;
    std::unique_ptr<Filter> m_Filter;
    std::vector<RigidBody2D*> m_Bodies;    // enable order
    std::vector<Collider2D*> m_Colliders;  // enable order
    std::vector<Event> m_Events;
    std::map<PairKey, int> m_Touching;  // touching fixture pairs per collider pair
    std::vector<PairKey> m_IgnoredPairs;
    std::array<uint32_t, 32> m_LayerMask;  // bit b of row a: layers a and b collide
    bool m_AttachDirty = false;
    bool m_Delivering = false;
};

}  // namespace engine
