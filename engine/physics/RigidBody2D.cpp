/*
 * Keeps a Box2D body in step with a component and its Transform. Enabling builds the body from the
 * stored settings, and disabling or destroying stores its velocities and held sleep for the next
 * one, so the setters work with or without a body. Around each world step, PreStep carries outside
 * Transform changes and move targets into the body, and PostStep copies the pose of an awake body
 * back. The synced pose links the two: it must be refreshed after a write made here, or the next
 * PreStep would take that write for an outside move.
 */
#include "engine/physics/RigidBody2D.h"

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
b2BodyType ToB2(BodyType2D t) {
    switch (t) {
        case BodyType2D::Kinematic:
            return b2_kinematicBody;
        case BodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

// Brings an angle into [-pi, pi), so a turn takes the short way round. From 350 to 10 degrees the
// raw difference is -340: adding 180 gives -160, fmod keeps the sign, adding 360 gives 200, and
// taking 180 off leaves 20.
float WrapRadians(float a) {
    a = std::fmod(a + kPi, 2 * kPi);
    if (a < 0) a += 2 * kPi;
    return a - kPi;
}
}  // namespace

RigidBody2D::~RigidBody2D() {
    if (m_Body) DestroyBody();
}

void RigidBody2D::OnEnable() {
    CreateBody();
}
void RigidBody2D::OnDisable() {
    DestroyBody();
}
void RigidBody2D::OnDestroy() {
    DestroyBody();
}

void RigidBody2D::CreateBody() {
    if (m_Body) return;
    m_World = PhysicsWorld::Acquire();
    if (!m_World) return;
    const Transform& t = transform();
    b2BodyDef def;
    def.type = ToB2(m_Type);
    def.position = {t.position().x, t.position().y};
    def.angle = t.rotation() * kDeg2Rad;
    def.linearVelocity = {m_Velocity.x, m_Velocity.y};
    def.angularVelocity = m_AngularVelocity * kDeg2Rad;
    def.linearDamping = m_LinearDamping;
    def.angularDamping = m_AngularDamping;
    def.fixedRotation = m_FixedRotation;
    def.bullet = m_Bullet;
    def.gravityScale = m_GravityScale;
    def.awake = !m_StartAsleep;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    m_Body = m_World->box2d().CreateBody(&def);
    m_HeldAsleep = m_StartAsleep && m_Type != BodyType2D::Static;
    m_StartAsleep = false;
    RememberPose();
    m_World->AddBody(this);
    m_World->ResolveAttachments();  // colliders below this object move onto it
    // Mass comes last because it is worked out from the fixtures, which the line above may just
    // have attached.
    ApplyMass();
}

void RigidBody2D::DestroyBody() {
    if (!m_Body || !m_World) return;
    m_Velocity = velocity();
    m_AngularVelocity = angularVelocity();
    // Carries only a sleep asked for by Sleep() to the next body; one that Box2D had laid to rest
    // starts awake.
    m_StartAsleep = m_HeldAsleep;
    // Box2D destroys a body's fixtures along with it, so the colliders are detached beforehand.
    for (Collider2D* c : m_World->m_Colliders)
        if (c->m_AttachedBody == this) {
            c->Detach();
            c->m_NeedsAttach = true;  // finds its next body before the next step
        }
    m_World->box2d().DestroyBody(m_Body);
    m_Body = nullptr;
    m_World->RemoveBody(this);
    m_World->m_AttachDirty = true;
    m_World = nullptr;
}

// Reads the pose back from the Transform instead of taking the body's values, so rounding on the
// way in does not look like a move to the exact comparison in PreStep.
void RigidBody2D::RememberPose() {
    m_SyncedPos = transform().position();
    m_SyncedRot = transform().rotation();
}

void RigidBody2D::ApplyMass() {
    if (!m_Body) return;
    // Starting again from the fixtures' own mass drops an earlier override, so SetMass(0) really
    // returns to it.
    m_Body->ResetMassData();
    if (m_Type != BodyType2D::Dynamic) return;
    // Box2D leaves a dynamic body without dense fixtures massless, and then gravity and forces do
    // nothing to it: such a body weighs 1 unless a mass is set.
    float target = m_Mass > 0 ? m_Mass : (m_Body->GetMass() > 0 ? 0 : 1);
    if (target > 0) {
        b2MassData md;
        m_Body->GetMassData(&md);
        // Inertia grows in the same ratio as mass: fixtures giving mass 2 and inertia 0.5 with a
        // target of 6 end at inertia 1.5. With no fixture mass the inertia is 0, and Box2D then
        // does not turn the body under torque.
        md.I = md.mass > 0 ? md.I * (target / md.mass) : 0;
        md.mass = target;
        m_Body->SetMassData(&md);
    }
}

// ---- the step ----------------------------------------------------------------------------------

void RigidBody2D::PreStep(float dt) {
    if (!m_Body) return;
    const Transform& t = transform();
    Vec3 p = t.position();
    float r = t.rotation();
    if (kinematicFollowsTransform && m_Type == BodyType2D::Kinematic) {
        b2Vec2 cur = m_Body->GetPosition();
        Vec2 d{p.x - cur.x, p.y - cur.y};
        float da = WrapRadians(r * kDeg2Rad - m_Body->GetAngle());
        if (d.Magnitude() > followTeleportDistance) {
            m_Body->SetTransform({p.x, p.y}, r * kDeg2Rad);
            m_Body->SetLinearVelocity({0, 0});
            m_Body->SetAngularVelocity(0);
        } else {
            // The velocity that covers the gap in exactly one step, so dt must not be zero: 0.1
            // units in 0.02 s needs 5 units per second.
            m_Body->SetLinearVelocity({d.x / dt, d.y / dt});
            m_Body->SetAngularVelocity(da / dt);
        }
        m_SyncedPos = p;
        m_SyncedRot = r;
        return;
    }
    if (p != m_SyncedPos || r != m_SyncedRot) {  // moved from outside: a teleport
        m_Body->SetTransform({p.x, p.y}, r * kDeg2Rad);
        m_SyncedPos = p;
        m_SyncedRot = r;
    }
    if (m_Type == BodyType2D::Static) return;
    if (m_HasMoveTarget) {
        b2Vec2 cur = m_Body->GetPosition();
        m_Body->SetLinearVelocity({(m_MoveTarget.x - cur.x) / dt, (m_MoveTarget.y - cur.y) / dt});
    }
    if (m_HasRotateTarget)
        m_Body->SetAngularVelocity(WrapRadians(m_RotateTarget * kDeg2Rad - m_Body->GetAngle()) / dt);
}

void RigidBody2D::PostStep() {
    if (!m_Body || m_Type == BodyType2D::Static) return;
    if (m_HasMoveTarget || m_HasRotateTarget) {
        // Kinematic moves stop where they were asked to.
        if (m_Type == BodyType2D::Kinematic) {
            if (m_HasMoveTarget) m_Body->SetLinearVelocity({0, 0});
            if (m_HasRotateTarget) m_Body->SetAngularVelocity(0);
        }
        // A target lasts one step. A dynamic body keeps the velocity it was given, as only
        // kinematic ones are stopped above.
        m_HasMoveTarget = m_HasRotateTarget = false;
    }
    if (m_HeldAsleep && m_Body->IsAwake()) m_HeldAsleep = false;               // a contact woke it
    if (kinematicFollowsTransform && m_Type == BodyType2D::Kinematic) return;  // the Transform leads
    if (!m_Body->IsAwake()) return;
    Transform& t = transform();
    b2Vec2 bp = m_Body->GetPosition();
    t.SetPosition({bp.x, bp.y, t.position().z});
    if (!m_FixedRotation) t.SetRotation(m_Body->GetAngle() * kRad2Deg);
    RememberPose();
}

// ---- properties --------------------------------------------------------------------------------

void RigidBody2D::SetBodyType(BodyType2D type) {
    m_Type = type;
    if (!m_Body) return;
    // SetType makes Box2D recompute the mass from the fixtures, which loses a mass set by SetMass
    // until ApplyMass puts it back.
    m_Body->SetType(ToB2(type));
    if (type == BodyType2D::Static) m_HeldAsleep = false;
    ApplyMass();
}

Vec2 RigidBody2D::velocity() const {
    if (!m_Body) return m_Velocity;
    b2Vec2 v = m_Body->GetLinearVelocity();
    return {v.x, v.y};
}

void RigidBody2D::SetVelocity(Vec2 v) {
    m_Velocity = v;
    if (!m_Body) return;
    m_Body->SetLinearVelocity({v.x, v.y});
    // Box2D wakes a body for a non-zero velocity only, so the held sleep ends just when the body
    // is really awake.
    if (m_Body->IsAwake()) m_HeldAsleep = false;
}

float RigidBody2D::angularVelocity() const {
    return m_Body ? m_Body->GetAngularVelocity() * kRad2Deg : m_AngularVelocity;
}

void RigidBody2D::SetAngularVelocity(float degreesPerSecond) {
    m_AngularVelocity = degreesPerSecond;
    if (!m_Body) return;
    m_Body->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
    if (m_Body->IsAwake()) m_HeldAsleep = false;
}

void RigidBody2D::AddForce(Vec2 force) {
    // Box2D clears forces after every step, so this acts during the next step only.
    if (m_Body) m_Body->ApplyForceToCenter({force.x, force.y}, !m_HeldAsleep);
}

void RigidBody2D::AddImpulse(Vec2 impulse) {
    if (m_Body) m_Body->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, !m_HeldAsleep);
}

void RigidBody2D::Sleep() {
    if (m_Type == BodyType2D::Static) return;
    if (!m_Body) {
        m_StartAsleep = true;
        return;
    }
    // Box2D also zeroes the velocities and forces here, so a later WakeUp starts from rest.
    m_Body->SetAwake(false);
    m_HeldAsleep = true;
}

void RigidBody2D::WakeUp() {
    m_HeldAsleep = m_StartAsleep = false;
    if (m_Body) m_Body->SetAwake(true);
}

bool RigidBody2D::IsSleeping() const {
    if (m_Type == BodyType2D::Static) return false;
    return m_Body ? !m_Body->IsAwake() : m_StartAsleep;
}

void RigidBody2D::SetGravityScale(float scale) {
    m_GravityScale = scale;
    if (m_Body) m_Body->SetGravityScale(scale);
}

float RigidBody2D::mass() const {
    return m_Body ? m_Body->GetMass() : m_Mass;
}

void RigidBody2D::SetMass(float mass) {
    m_Mass = mass > 0 ? mass : 0;
    ApplyMass();
}

void RigidBody2D::SetLinearDamping(float damping) {
    m_LinearDamping = damping;
    if (m_Body) m_Body->SetLinearDamping(damping);
}

void RigidBody2D::SetAngularDamping(float damping) {
    m_AngularDamping = damping;
    if (m_Body) m_Body->SetAngularDamping(damping);
}

void RigidBody2D::SetFixedRotation(bool fixed) {
    m_FixedRotation = fixed;
    if (!m_Body) return;
    m_Body->SetFixedRotation(fixed);
    ApplyMass();
}

void RigidBody2D::SetBullet(bool bullet) {
    m_Bullet = bullet;
    if (m_Body) m_Body->SetBullet(bullet);
}

Vec2 RigidBody2D::position() const {
    if (!m_Body) return transform().position().xy();
    b2Vec2 p = m_Body->GetPosition();
    return {p.x, p.y};
}

void RigidBody2D::SetPosition(Vec2 p) {
    Transform& t = transform();
    t.SetPosition({p.x, p.y, t.position().z});
    if (!m_Body) return;
    m_Body->SetTransform({p.x, p.y}, m_Body->GetAngle());
    RememberPose();
}

float RigidBody2D::rotation() const {
    return m_Body ? m_Body->GetAngle() * kRad2Deg : transform().rotation();
}

void RigidBody2D::SetRotation(float degrees) {
    transform().SetRotation(degrees);
    if (!m_Body) return;
    m_Body->SetTransform(m_Body->GetPosition(), degrees * kDeg2Rad);
    RememberPose();
}

// Only notes the target; PreStep turns it into a velocity, and a second call before that step
// replaces the first. With no body, or a static one that no velocity moves, it teleports at once.
void RigidBody2D::MovePosition(Vec2 p) {
    if (!m_Body || m_Type == BodyType2D::Static) {
        SetPosition(p);
        return;
    }
    m_MoveTarget = p;
    m_HasMoveTarget = true;
}

void RigidBody2D::MoveRotation(float degrees) {
    if (!m_Body || m_Type == BodyType2D::Static) {
        SetRotation(degrees);
        return;
    }
    m_RotateTarget = degrees;
    m_HasRotateTarget = true;
}

}  // namespace engine
