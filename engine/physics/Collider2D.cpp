/*
 * Turns a collider's local geometry into Box2D fixtures and keeps them matching the object. On
 * enable the collider registers with the world, picks a body and builds: BuildShapes fills a list
 * of body-space pieces, which become new fixtures or are written into the existing ones. Before a
 * world step PreStep compares the remembered pose, layer and matrix with the object's current ones
 * and updates what differs. The body is either a found RigidBody2D or an own static one, and
 * body() chooses between the two pointers, so fixtures must go before either pointer is cleared.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"

namespace engine {
namespace {
// Ids count up and are not reused as addresses can be; pair keys and the order of query results
// rest on them.
uint64_t g_NextColliderId = 1;

// Positive when o, a, b turn left: (0,0), (1,0), (0,1) gives 1 * 1 - 0 * 0 = 1. Zero means
// collinear.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Andrew's monotone chain: counter-clockwise, without duplicate or collinear points.
std::vector<Vec2> ConvexHull(std::vector<Vec2> pts) {
    std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    if (pts.size() < 3) return pts;
    std::vector<Vec2> hull(pts.size() * 2);
    size_t k = 0;
    // Lower hull, left to right: a point that does not make a strict left turn is popped, which
    // also drops collinear ones.
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // Upper hull, right to left. The test decrements i, so the body starts at the second to last
    // point, and lower keeps the end of the lower hull from being popped.
    for (size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // The walk ends on the point it began with, so the repeat is cut off.
    hull.resize(k - 1);
    // Box2D welds vertices closer than this; drop them here so its vertex count matches ours.
    std::vector<Vec2> out;
    for (Vec2 p : hull)
        if (out.empty() || (p - out.back()).SqrMagnitude() > b2_linearSlop * b2_linearSlop) out.push_back(p);
    while (out.size() > 1 && (out.front() - out.back()).SqrMagnitude() <= b2_linearSlop * b2_linearSlop)
        out.pop_back();
    return out;
}

float Area(const std::vector<Vec2>& poly) {
    float a = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        Vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a * 0.5f;
}

// The tolerance absorbs rounding in the inverse product, which would otherwise make PreStep
// rebuild a collider that has not moved relative to its body.
bool Near(const Affine2& m, const Affine2& n) {
    constexpr float eps = 1e-5f;
    return std::fabs(m.a - n.a) < eps && std::fabs(m.b - n.b) < eps && std::fabs(m.c - n.c) < eps &&
           std::fabs(m.d - n.d) < eps && std::fabs(m.tx - n.tx) < eps && std::fabs(m.ty - n.ty) < eps;
}

b2Vec2 B2(Vec2 v) {
    return {v.x, v.y};
}
}  // namespace

Collider2D::Collider2D() : m_Id(g_NextColliderId++) {}

Collider2D::~Collider2D() {
    if (m_World && (!m_Fixtures.empty() || m_OwnBody)) Detach();
    if (m_World) m_World->RemoveCollider(this);
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->IgnoreCollision(this, nullptr, false);
}

// ---- settings ----------------------------------------------------------------------------------

void Collider2D::SetFriction(float friction) {
    m_Friction = friction;
    // Box2D leaves the friction of existing contacts as it was; the stored value serves fixtures
    // built later.
    for (b2Fixture* f : m_Fixtures) f->SetFriction(friction);
}

void Collider2D::SetBounciness(float bounciness) {
    m_Bounciness = bounciness;
    for (b2Fixture* f : m_Fixtures) f->SetRestitution(bounciness);
}

void Collider2D::SetDensity(float density) {
    m_Density = std::max(0.f, density);
    for (b2Fixture* f : m_Fixtures) f->SetDensity(m_Density);
    // Changing a fixture's density does not by itself change the mass of its body.
    if (m_AttachedBody) m_AttachedBody->ApplyMass();
}

void Collider2D::SetTrigger(bool trigger) {
    m_IsTrigger = trigger;
    for (b2Fixture* f : m_Fixtures) f->SetSensor(trigger);
}

void Collider2D::SetOffset(Vec2 offset) {
    m_Offset = offset;
    MarkShapeDirty();
}

void Collider2D::MarkShapeDirty() {
    m_ShapeDirty = true;
    // While attached, the change takes effect at once. Without a body only the flag stays set, and
    // the next Attach reads the current fields.
    if (body()) Rebuild();
}

// ---- lifetime ----------------------------------------------------------------------------------

void Collider2D::OnEnable() {
    m_World = PhysicsWorld::Acquire();
    if (!m_World) return;
    m_World->AddCollider(this);
    Attach();
}

void Collider2D::OnDisable() {
    if (!m_World) return;
    // Detach destroys an own body through m_World, so the pointer is cleared last.
    Detach();
    m_World->RemoveCollider(this);
    m_World = nullptr;
}

b2Body* Collider2D::body() const {
    return m_AttachedBody ? m_AttachedBody->body() : m_OwnBody;
}

// Starts at the collider's own object and goes up; a RigidBody2D that currently has no Box2D body
// is passed over in favour of one further up.
RigidBody2D* Collider2D::FindRigidBody() const {
    for (GameObject* go = &gameObject(); go; go = go->parent())
        if (auto* rb = go->GetComponent<RigidBody2D>(); rb && rb->body()) return rb;
    return nullptr;
}

// Must start detached: an own body still held would be overwritten here without being destroyed.
void Collider2D::Attach() {
    m_NeedsAttach = false;
    m_AttachedBody = FindRigidBody();
    if (!m_AttachedBody) {
        Vec3 p = transform().position();
        m_OwnPos = p.xy();
        m_OwnRot = transform().rotation();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = B2(m_OwnPos);
        def.angle = m_OwnRot * kDeg2Rad;
        m_OwnBody = m_World->box2d().CreateBody(&def);
    }
    // The raw value is kept beside the usable one, so PreStep sees a change only when the object's
    // layer really changes: layer 40 is stored as raw 40, filter 0.
    m_RawLayer = gameObject().layer;
    m_FilterLayer = Layers::IsValid(m_RawLayer) ? m_RawLayer : 0;
    if (!Layers::IsValid(m_RawLayer))
        Log::Warning("Collider2D on \"" + gameObject().name + "\": layer " + std::to_string(m_RawLayer) +
                     " is out of range, using Default");
    BuildFixtures();
}

// Order matters: DestroyFixtures needs body(), and contacts ending inside it read m_AttachedBody
// to name their object. The mass is recomputed last, when this collider's fixtures no longer
// count.
void Collider2D::Detach() {
    RigidBody2D* rb = m_AttachedBody;
    DestroyFixtures();
    if (m_OwnBody) {
        m_World->box2d().DestroyBody(m_OwnBody);
        m_OwnBody = nullptr;
    }
    m_AttachedBody = nullptr;
    if (rb) rb->ApplyMass();
}

// ---- shapes ------------------------------------------------------------------------------------

Affine2 Collider2D::ComputeToBody() const {
    const Transform& t = transform();
    if (m_AttachedBody && &m_AttachedBody->gameObject() != &gameObject()) {
        const Transform& bt = m_AttachedBody->transform();
        // Box2D bodies have no scale, so the pose leaves it out and the shape takes it. With the
        // body at (2,0) and a child at (3,0) scaled by 2, both unrotated, local (1,0) is world
        // (5,0) and body (3,0).
        Affine2 pose = Affine2::TRS(bt.position().xy(), bt.rotation(), {1, 1});
        return pose.Inverse() * t.WorldMatrix();
    }
    // On its own body's object the pose carries position and rotation; only the scale is left.
    Vec3 s = t.lossyScale();
    return Affine2{s.x, 0, 0, s.y, 0, 0};
}

void Collider2D::BuildFixtures() {
    m_ToBody = ComputeToBody();
    std::vector<ColliderShape> shapes;
    BuildShapes(m_ToBody, shapes);
    m_ShapeDirty = false;
    CreateFixtures(shapes);
    if (m_AttachedBody) m_AttachedBody->ApplyMass();
}

void Collider2D::Rebuild() {
    m_ToBody = ComputeToBody();
    std::vector<ColliderShape> shapes;
    BuildShapes(m_ToBody, shapes);
    m_ShapeDirty = false;
    // Reshaping in place keeps the contacts (a growing head resting on the ball does not touch
    // it anew every step); a different set of pieces needs new fixtures.
    if (!UpdateShapesInPlace(shapes)) {
        DestroyFixtures();
        CreateFixtures(shapes);
    }
    if (m_AttachedBody) m_AttachedBody->ApplyMass();
}

void Collider2D::CreateFixtures(const std::vector<ColliderShape>& shapes) {
    b2Body* b = body();
    if (!b) return;
    if (shapes.empty()) Log::Warning("Collider2D on \"" + gameObject().name + "\": no usable shape");
    for (const ColliderShape& s : shapes) {
        b2CircleShape circle;
        b2PolygonShape poly;
        b2EdgeShape edge;
        b2FixtureDef def;
        switch (s.kind) {
            case ColliderShape::Kind::Circle:
                circle.m_p = B2(s.center);
                circle.m_radius = s.radius;
                def.shape = &circle;
                break;
            case ColliderShape::Kind::Polygon: {
                b2Vec2 v[b2_maxPolygonVertices];
                for (size_t i = 0; i < s.points.size(); ++i) v[i] = B2(s.points[i]);
                poly.Set(v, static_cast<int32>(s.points.size()));
                def.shape = &poly;
                break;
            }
            case ColliderShape::Kind::Edge:
                edge.SetTwoSided(B2(s.points[0]), B2(s.points[1]));
                def.shape = &edge;
                break;
        }
        def.friction = m_Friction;
        def.restitution = m_Bounciness;
        def.density = m_Density;
        def.isSensor = m_IsTrigger;
        // The way back from a fixture to its collider for contacts, filtering and queries.
        def.userData.pointer = reinterpret_cast<uintptr_t>(this);
        m_Fixtures.push_back(b->CreateFixture(&def));
    }
}

// Checks every piece before writing any, so a mismatch found in the first loop leaves the fixtures
// untouched. Two empty lists also return false, which lets CreateFixtures log its warning.
bool Collider2D::UpdateShapesInPlace(const std::vector<ColliderShape>& shapes) {
    if (shapes.size() != m_Fixtures.size() || shapes.empty()) return false;
    for (size_t i = 0; i < shapes.size(); ++i) {
        b2Shape* sh = m_Fixtures[i]->GetShape();
        switch (shapes[i].kind) {
            case ColliderShape::Kind::Circle:
                if (sh->GetType() != b2Shape::e_circle) return false;
                break;
            case ColliderShape::Kind::Polygon:
                if (sh->GetType() != b2Shape::e_polygon ||
                    static_cast<b2PolygonShape*>(sh)->m_count != static_cast<int32>(shapes[i].points.size()))
                    return false;
                break;
            case ColliderShape::Kind::Edge:
                if (sh->GetType() != b2Shape::e_edge) return false;
                break;
        }
    }
    for (size_t i = 0; i < shapes.size(); ++i) {
        const ColliderShape& s = shapes[i];
        b2Shape* sh = m_Fixtures[i]->GetShape();
        if (s.kind == ColliderShape::Kind::Circle) {
            auto* c = static_cast<b2CircleShape*>(sh);
            c->m_p = B2(s.center);
            c->m_radius = s.radius;
        } else if (s.kind == ColliderShape::Kind::Polygon) {
            b2Vec2 v[b2_maxPolygonVertices];
            for (size_t k = 0; k < s.points.size(); ++k) v[k] = B2(s.points[k]);
            auto* p = static_cast<b2PolygonShape*>(sh);
            p->Set(v, static_cast<int32>(s.points.size()));
            // Set welds close vertices and can end with fewer; earlier pieces are already
            // overwritten then, but the caller replaces all fixtures.
            if (p->m_count != static_cast<int32>(s.points.size())) return false;  // rebuilt by the caller
        } else {
            static_cast<b2EdgeShape*>(sh)->SetTwoSided(B2(s.points[0]), B2(s.points[1]));
        }
    }
    // Refreshes the broad-phase boxes; contacts are re-evaluated on the next step.
    b2Body* b = body();
    b->SetTransform(b->GetPosition(), b->GetAngle());
    b->ResetMassData();
    return true;
}

void Collider2D::DestroyFixtures() {
    b2Body* b = body();
    auto fixtures = std::move(m_Fixtures);
    m_Fixtures.clear();
    if (b)
        for (b2Fixture* f : fixtures) b->DestroyFixture(f);  // ends its contacts (queued by the world)
}

void Collider2D::PreStep() {
    if (m_NeedsAttach || !body()) return;
    if (m_OwnBody) {
        Vec2 p = transform().position().xy();
        float r = transform().rotation();
        if (p != m_OwnPos || r != m_OwnRot) {
            m_OwnPos = p;
            m_OwnRot = r;
            m_OwnBody->SetTransform(B2(p), r * kDeg2Rad);
        }
    }
    if (gameObject().layer != m_RawLayer) {
        m_RawLayer = gameObject().layer;
        // Refilter leads back to ShouldCollide, which reads m_FilterLayer, so it is set first.
        m_FilterLayer = Layers::IsValid(m_RawLayer) ? m_RawLayer : 0;
        for (b2Fixture* f : m_Fixtures) f->Refilter();
    }
    // A child that moves with its body keeps the same matrix; a new scale or a pose shifted
    // relative to the body does not.
    if (m_ShapeDirty || !Near(ComputeToBody(), m_ToBody)) Rebuild();
}

// ---- shape helpers -----------------------------------------------------------------------------

void Collider2D::AddCircle(std::vector<ColliderShape>& out, const Affine2& toBody, Vec2 center,
                           float radius) {
    // Scale along each axis: (2, -3) gives 2 and 3, so radius 0.5 becomes 1.5.
    float sx = std::sqrt(toBody.a * toBody.a + toBody.b * toBody.b);
    float sy = std::sqrt(toBody.c * toBody.c + toBody.d * toBody.d);
    float r = std::fabs(radius) * std::max(sx, sy);
    if (r < 1e-4f) return;
    ColliderShape s;
    s.kind = ColliderShape::Kind::Circle;
    s.center = toBody.Apply(center);
    s.radius = r;
    out.push_back(std::move(s));
}

bool Collider2D::AddPolygon(std::vector<ColliderShape>& out, const Affine2& toBody,
                            const std::vector<Vec2>& pts) {
    std::vector<Vec2> mapped;
    mapped.reserve(pts.size());
    // Mapping comes before the hull, so a mirroring scale still ends counter-clockwise and the
    // welding distance is measured in body space.
    for (Vec2 p : pts) mapped.push_back(toBody.Apply(p));
    std::vector<Vec2> hull = ConvexHull(mapped);
    // A degenerate outline adds no piece, yet is not reported as concave.
    if (hull.size() < 3 || Area(hull) < 1e-6f) return true;
    // A convex outline keeps all its corners; fewer hull corners mean it was concave (or had
    // repeated or collinear points, which is harmless).
    bool convex = hull.size() == pts.size();
    // Box2D polygons have at most 8 vertices: fan a larger hull into convex pieces.
    constexpr size_t kMax = b2_maxPolygonVertices;
    if (hull.size() <= kMax) {
        out.push_back({ColliderShape::Kind::Polygon, {}, 0, std::move(hull)});
        return convex;
    }
    // Pieces share hull[0], and each starts where the last ended. Ten corners give 0, 1..7 (8
    // vertices), then 0, 7, 8, 9.
    for (size_t i = 1; i + 1 < hull.size();) {
        size_t end = std::min(i + kMax - 2, hull.size() - 1);
        std::vector<Vec2> piece{hull[0]};
        piece.insert(piece.end(), hull.begin() + i, hull.begin() + end + 1);
        out.push_back({ColliderShape::Kind::Polygon, {}, 0, std::move(piece)});
        i = end;
    }
    return convex;
}

void Collider2D::AddEdges(std::vector<ColliderShape>& out, const Affine2& toBody,
                          const std::vector<Vec2>& pts) {
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        Vec2 a = toBody.Apply(pts[i]), b = toBody.Apply(pts[i + 1]);
        // Segments at or below the welding distance are dropped; fewer than two points give no
        // edge at all.
        if ((b - a).SqrMagnitude() <= b2_linearSlop * b2_linearSlop) continue;
        out.push_back({ColliderShape::Kind::Edge, {}, 0, {a, b}});
    }
}

}  // namespace engine
