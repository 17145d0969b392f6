/*
 * Owns the Box2D world and orders a step: pending attachments, PreStep on bodies and colliders,
 * the Box2D step, PostStep, then delivery of contact events. Box2D can report contacts while it is
 * locked, so the listener only counts touching fixtures and queues events; components hear of them
 * in Deliver. Bodies and colliders are registered as plain pointers, which the destructor uses to
 * cut them loose. Filtering reads a layer mask and a sorted list of ignored id pairs, and changing
 * either asks fixtures to refilter. One global pointer names the installed world, which counts as
 * current only while its engine is.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <atomic>
#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RigidBody2D.h"

namespace {
// The flag guards no other data, so the timers may read it relaxed.
std::atomic<bool> g_StepProfiling{false};

uint64_t NowMicroseconds() {
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}
}  // namespace

// Box2D's own timer, replaced: the library calls it through its symbol table, so these definitions
// take the place of its own, which read the system clock on every call. With profiling off they
// cost nothing and the profile reads 0; with it on they time as Box2D's would.
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {
    // With profiling off both fields stay 0, which GetMilliseconds takes as not started.
    Reset();
}
void b2Timer::Reset() {
    if (!g_StepProfiling.load(std::memory_order_relaxed)) return;
    const uint64_t now = NowMicroseconds();
    m_start_sec = now / 1000000;
    m_start_usec = now % 1000000;
}
float b2Timer::GetMilliseconds() const {
    if (!g_StepProfiling.load(std::memory_order_relaxed)) return 0.f;
    const uint64_t start = m_start_sec * 1000000 + m_start_usec;
    if (start == 0) return 0.f;  // started while profiling was off
    // Subtracted as integers: a float holds about 7 digits and would lose a short span in a large
    // clock value.
    return static_cast<float>(NowMicroseconds() - start) * 0.001f;
}

namespace engine {
namespace {
PhysicsWorld* g_World = nullptr;

Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}
Vec2 V(b2Vec2 v) {
    return {v.x, v.y};
}
// Smaller id first, so (7, 3) and (3, 7) give the same key.
std::pair<uint64_t, uint64_t> Key(uint64_t a, uint64_t b) {
    return a < b ? std::pair{a, b} : std::pair{b, a};
}
}  // namespace

// Box2D calls these from inside the step (and from fixture or body destruction): they only record.
class PhysicsWorld::Listener : public b2ContactListener {
  public:
    explicit Listener(PhysicsWorld& w) : m_W(w) {}
    void BeginContact(b2Contact* c) override {
        Event geo;
        // Sensor contacts have no manifold points, so they pass on an Event without geometry.
        geo.pointCount = c->GetManifold()->pointCount;
        if (geo.pointCount > 0) {
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            // Box2D's normal points from fixture A to fixture B; DeliverSide relies on that.
            geo.normal = V(wm.normal);
            for (int i = 0; i < geo.pointCount; ++i) geo.points[i] = V(wm.points[i]);
        }
        m_W.OnFixtureBegin(c->GetFixtureA(), c->GetFixtureB(), geo);
    }
    void EndContact(b2Contact* c) override { m_W.OnFixtureEnd(c->GetFixtureA(), c->GetFixtureB()); }

  private:
    PhysicsWorld& m_W;
};

class PhysicsWorld::Filter : public b2ContactFilter {
  public:
    explicit Filter(PhysicsWorld& w) : m_W(w) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return m_W.ShouldCollide(ColliderOf(a), ColliderOf(b));
    }

  private:
    PhysicsWorld& m_W;
};

PhysicsWorld::PhysicsWorld(Vec2 gravity)
    : m_World(std::make_unique<b2World>(b2Vec2{gravity.x, gravity.y})),
      m_Listener(std::make_unique<Listener>(*this)),
      m_Filter(std::make_unique<Filter>(*this)) {
    m_LayerMask.fill(Layers::ALL);
    m_World->SetContactListener(m_Listener.get());
    m_World->SetContactFilter(m_Filter.get());
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world (its hook replaced) must not touch freed Box2D memory.
    m_World->SetContactListener(nullptr);
    // The pointers are cleared directly, without Detach, because the b2World frees its bodies and
    // fixtures itself.
    for (RigidBody2D* rb : m_Bodies) {
        rb->m_Body = nullptr;
        rb->m_World = nullptr;
    }
    for (Collider2D* c : m_Colliders) {
        c->m_Fixtures.clear();
        c->m_OwnBody = nullptr;
        c->m_AttachedBody = nullptr;
        c->m_World = nullptr;
    }
    // A newer world may have taken the place already and must keep it.
    if (g_World == this) g_World = nullptr;
}

PhysicsWorld& PhysicsWorld::Install(Engine& engine) {
    if (g_World && g_World->m_Engine == &engine) return *g_World;
    auto world = std::make_shared<PhysicsWorld>();
    world->m_Engine = &engine;
    // Set before the hook: assigning the hook can destroy the previous world, whose destructor
    // then finds that g_World is no longer its own.
    g_World = world.get();
    // The hook's copy of the pointer keeps the world alive; replacing the hook ends it.
    engine.hooks().physicsStep = [world](float dt) { world->Step(dt); };
    return *world;
}

PhysicsWorld* PhysicsWorld::Current() {
    return g_World && g_World->m_Engine == Engine::Current() ? g_World : nullptr;
}

void PhysicsWorld::SetStepProfiling(bool on) {
    g_StepProfiling = on;
}
bool PhysicsWorld::StepProfiling() {
    return g_StepProfiling;
}

PhysicsWorld* PhysicsWorld::Acquire() {
    if (PhysicsWorld* w = Current()) {
        // The caller has not made its body yet, so the first component of a new scene already gets
        // the fresh world.
        w->FreshIfEmpty();
        return w;
    }
    Engine* e = Engine::Current();
    if (!e) {
        Log::Error("PhysicsWorld: no engine running, physics component stays inert");
        return nullptr;
    }
    Log::Info("PhysicsWorld: none installed, installing the default world");
    return &Install(*e);
}

// Box2D's broad-phase keeps the shape of everything it ever held, and the order in which it pairs
// new shapes follows from it. A world that has emptied (a scene unloaded) starts afresh, so a
// scene steps the same whatever ran before it: that is what lets a recorded match replay exactly.
void PhysicsWorld::FreshIfEmpty() {
    // Without bodies no component points into the old world, and a locked one is still in use by
    // its step.
    if (m_World->GetBodyCount() != 0 || m_World->IsLocked()) return;
    // Gravity is carried over by hand; layer masks and ignored pairs live outside the b2World and
    // survive the swap.
    const b2Vec2 g = m_World->GetGravity();
    m_World->SetContactListener(nullptr);
    m_World = std::make_unique<b2World>(g);
    m_World->SetContactListener(m_Listener.get());
    m_World->SetContactFilter(m_Filter.get());
}

bool PhysicsWorld::isStepping() const {
    return m_World->IsLocked();
}

Vec2 PhysicsWorld::gravity() const {
    return V(m_World->GetGravity());
}
void PhysicsWorld::SetGravity(Vec2 g) {
    m_World->SetGravity({g.x, g.y});
}

// ---- registry ----------------------------------------------------------------------------------

void PhysicsWorld::AddBody(RigidBody2D* rb) {
    if (std::find(m_Bodies.begin(), m_Bodies.end(), rb) == m_Bodies.end()) m_Bodies.push_back(rb);
}
void PhysicsWorld::RemoveBody(RigidBody2D* rb) {
    std::erase(m_Bodies, rb);
}
void PhysicsWorld::AddCollider(Collider2D* c) {
    if (std::find(m_Colliders.begin(), m_Colliders.end(), c) == m_Colliders.end()) m_Colliders.push_back(c);
}
void PhysicsWorld::RemoveCollider(Collider2D* c) {
    std::erase(m_Colliders, c);
}

void PhysicsWorld::ResolveAttachments() {
    // Cleared first, so a request raised while reattaching is kept for the next step.
    m_AttachDirty = false;
    for (Collider2D* c : m_Colliders)
        if (c->m_NeedsAttach || c->FindRigidBody() != c->m_AttachedBody) {
            c->Detach();
            c->Attach();
        }
}

// ---- filtering ---------------------------------------------------------------------------------

bool PhysicsWorld::ShouldCollide(const Collider2D* a, const Collider2D* b) const {
    if (!a || !b || a == b) return false;
    // IgnoreLayerCollision writes both directions, so one lookup is enough.
    if (!((m_LayerMask[a->m_FilterLayer] >> b->m_FilterLayer) & 1u)) return false;
    if (m_IgnoredPairs.empty()) return true;
    PairKey key = Key(a->id(), b->id());
    return !std::binary_search(m_IgnoredPairs.begin(), m_IgnoredPairs.end(), key);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!Layers::IsValid(a) || !Layers::IsValid(b)) {
        Log::Warning("Physics2D.IgnoreLayerCollision: layer out of range (" + std::to_string(a) + ", " +
                     std::to_string(b) + ")");
        return;
    }
    uint32_t before = m_LayerMask[a];
    if (ignore) {
        // Ignoring 8 and 9 clears bit 9 in the mask of 8 and bit 8 in the mask of 9.
        m_LayerMask[a] &= ~(1u << b);
        m_LayerMask[b] &= ~(1u << a);
    } else {
        m_LayerMask[a] |= 1u << b;
        m_LayerMask[b] |= 1u << a;
    }
    if (m_LayerMask[a] != before) RefilterLayers(a, b);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (!Layers::IsValid(a) || !Layers::IsValid(b)) return false;
    return !((m_LayerMask[a] >> b) & 1u);
}

void PhysicsWorld::RefilterLayers(int a, int b) {
    // Existing contacts of the pair are flagged and dropped on the next step (their end events
    // follow); re-allowed pairs are found again by the broad phase.
    for (Collider2D* c : m_Colliders)
        if (c->m_FilterLayer == a || c->m_FilterLayer == b)
            for (b2Fixture* f : c->m_Fixtures) f->Refilter();
}

void PhysicsWorld::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
    if (!a) return;
    if (!b) {  // forget every pair of a (it is going away)
        // Removal keeps the order of the remaining pairs, which the binary searches need.
        std::erase_if(m_IgnoredPairs,
                      [id = a->id()](const PairKey& k) { return k.first == id || k.second == id; });
        return;
    }
    PairKey key = Key(a->id(), b->id());
    // Tells both whether the pair is listed and where inserting it keeps the list sorted.
    auto it = std::lower_bound(m_IgnoredPairs.begin(), m_IgnoredPairs.end(), key);
    bool present = it != m_IgnoredPairs.end() && *it == key;
    if (ignore == present) return;
    if (ignore)
        m_IgnoredPairs.insert(it, key);
    else
        m_IgnoredPairs.erase(it);
    // A contact belongs to both colliders, so refiltering the fixtures of one reaches it.
    for (b2Fixture* f : a->m_Fixtures) f->Refilter();
}

bool PhysicsWorld::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) const {
    if (!a || !b) return false;
    return std::binary_search(m_IgnoredPairs.begin(), m_IgnoredPairs.end(), Key(a->id(), b->id()));
}

// ---- contacts ----------------------------------------------------------------------------------

void PhysicsWorld::OnFixtureBegin(b2Fixture* fa, b2Fixture* fb, const Event& geometry) {
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return;
    // Colliders made of several fixtures touch once per collider pair.
    if (m_Touching[Key(a->id(), b->id())]++ == 0) Queue(true, a, b, geometry, fa, fb);
}

void PhysicsWorld::OnFixtureEnd(b2Fixture* fa, b2Fixture* fb) {
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return;
    // With two fixtures of one collider on the same floor the count goes 1, 2 and back to 1, 0:
    // one begin at the first touch, one end at the last.
    auto it = m_Touching.find(Key(a->id(), b->id()));
    if (it == m_Touching.end()) return;
    if (--it->second > 0) return;
    m_Touching.erase(it);
    Queue(false, a, b, Event{}, fa, fb);
}

void PhysicsWorld::Queue(bool begin, Collider2D* a, Collider2D* b, const Event& geometry, b2Fixture* fa,
                         b2Fixture* fb) {
    Event& e = m_Events.emplace_back(geometry);
    e.begin = begin;
    Collider2D* cs[2] = {a, b};
    b2Fixture* fs[2] = {fa, fb};
    for (int i = 0; i < 2; ++i) {
        Side& s = e.side[i];
        GameObject& own = cs[i]->gameObject();
        GameObject* holder = cs[i]->m_AttachedBody ? &cs[i]->m_AttachedBody->gameObject() : &own;
        s.collider = cs[i];
        s.colliderObject = &own;
        s.bodyObject = holder;
        // Names, tags and velocities are copied now, because the objects may be gone when the
        // event is delivered.
        s.name = holder->name;
        s.tag = holder->tag;
        const b2Body* body = fs[i]->GetBody();
        // Taking the velocity at the contact point includes spin; without points the centre of
        // mass is used.
        b2Vec2 at = e.pointCount > 0 ? b2Vec2{e.points[0].x, e.points[0].y} : body->GetWorldCenter();
        s.velocity = V(body->GetLinearVelocityFromWorldPoint(at));
    }
}

void PhysicsWorld::Deliver() {
    // A nested call returns at once; the outer loop also reaches what was queued meanwhile.
    if (m_Delivering) return;
    m_Delivering = true;
    // Callbacks may destroy things, which queues more end events: they are delivered in this pass.
    for (size_t i = 0; i < m_Events.size(); ++i) {
        // Moved out, because events queued by a callback can make the vector reallocate.
        Event e = std::move(m_Events[i]);
        DeliverSide(e, 0);
        DeliverSide(e, 1);
    }
    m_Events.clear();
    m_Delivering = false;
}

void PhysicsWorld::DeliverSide(const Event& e, int s) {
    const Side& me = e.side[s];
    const Side& other = e.side[1 - s];
    // A begin whose other side is already gone is stale; an end is still worth telling.
    if (e.begin && (!me.collider || !other.collider)) return;
    Contact2D c;
    c.otherObject = other.bodyObject;
    c.otherName = other.name;
    c.otherTag = other.tag;
    c.collider = me.collider;
    c.otherCollider = other.collider;
    if (e.begin) c.points.assign(e.points, e.points + e.pointCount);
    // Each side gets the normal pointing from itself to the other.
    c.normal = s == 0 ? e.normal : -e.normal;
    c.relativeVelocity = other.velocity - me.velocity;

    auto tell = [&](const Ref<GameObject>& target) {
        GameObject* go = target.get();
        if (!go || !go->activeInHierarchy()) return;
        // Callbacks may add or remove components, so the loop runs over copied references and
        // checks each again just before its call.
        std::vector<Ref<Component>> comps;
        comps.reserve(go->components().size());
        for (auto& comp : go->components()) comps.emplace_back(comp.get());
        for (auto& r : comps) {
            Component* comp = r.get();
            if (!comp || !comp->created() || !comp->isActiveAndEnabled()) continue;
            if (e.begin)
                comp->OnContactBegin(c);
            else
                comp->OnContactEnd(c);
        }
    };
    tell(me.bodyObject);
    // A collider on a child of the body informs both objects, but one object is not told twice.
    if (me.colliderObject.get() != me.bodyObject.get()) tell(me.colliderObject);
}

// ---- the step ----------------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    // Written this way the test also turns away NaN.
    if (!(dt > 0)) return;
    if (m_AttachDirty) ResolveAttachments();
    for (RigidBody2D* rb : m_Bodies) rb->PreStep(dt);
    for (Collider2D* c : m_Colliders) c->PreStep();
    m_World->Step(dt, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    for (RigidBody2D* rb : m_Bodies) rb->PostStep();
    // Box2D is unlocked again here, so callbacks may create and destroy bodies. Events queued
    // between steps wait for this call too.
    Deliver();
}

// ---- queries -----------------------------------------------------------------------------------

std::vector<Collider2D*> PhysicsWorld::OverlapCircle(Vec2 center, float radius, uint32_t layerMask) const {
    std::vector<Collider2D*> out;
    if (!(radius > 0)) return out;
    struct Query : b2QueryCallback {
        std::vector<b2Fixture*> found;
        bool ReportFixture(b2Fixture* f) override {
            found.push_back(f);
            return true;
        }
    } query;
    b2AABB box;
    box.lowerBound = {center.x - radius, center.y - radius};
    box.upperBound = {center.x + radius, center.y + radius};
    // The query works on enlarged boxes and can report shapes that do not touch, so candidates on
    // a wanted layer are tested exactly below. Triggers are included.
    m_World->QueryAABB(&query, box);
    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform at;
    at.Set({center.x, center.y}, 0);
    for (b2Fixture* f : query.found) {
        Collider2D* c = ColliderOf(f);
        if (!c || !((layerMask >> c->m_FilterLayer) & 1u)) continue;
        if (b2TestOverlap(&circle, 0, f->GetShape(), 0, at, f->GetBody()->GetTransform())) out.push_back(c);
    }
    // A collider with several pieces can be found once for each; sorting by id puts the repeats
    // together for unique and makes the order independent of Box2D's tree.
    std::sort(out.begin(), out.end(), [](Collider2D* a, Collider2D* b) { return a->id() < b->id(); });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) const {
    Vec2 dir = direction.Normalized();
    if (dir.SqrMagnitude() == 0 || !(distance > 0)) return {};
    // The default distance is infinite, and a zero direction component times infinity would be
    // NaN.
    distance = std::min(distance, 1e5f);
    struct Ray : b2RayCastCallback {
        uint32_t mask = 0;
        RaycastHit2D hit;
        // Above the range 0 to 1 of fractions, so the first hit is taken.
        float best = 2;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
            Collider2D* c = ColliderOf(f);
            if (!c || !((mask >> c->m_FilterLayer) & 1u)) return -1;  // not this one, go on
            if (fraction < best) {
                best = fraction;
                hit.collider = c;
                hit.point = V(p);
                hit.normal = V(n);
            }
            // Cuts the ray at this hit, so farther fixtures drop out; Box2D reports them in no
            // fixed order, hence the comparison with best.
            return fraction;
        }
    } ray;
    ray.mask = layerMask;
    Vec2 end = origin + dir * distance;
    m_World->RayCast(&ray, {origin.x, origin.y}, {end.x, end.y});
    // best is a fraction of the ray: 0.25 of a ray 8 long is 2.
    if (ray.hit) ray.hit.distance = ray.best * distance;
    return ray.hit;
}

}  // namespace engine
