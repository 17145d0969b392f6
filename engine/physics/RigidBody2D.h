#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace engine {

class PhysicsWorld;

enum class BodyType2D { Dynamic, Kinematic, Static };

// A 2-D rigid body. Its Box2D body exists while the component is enabled; the object's Transform is
// written from it after every step, and moving the Transform from outside teleports it. Angles are
// degrees, angular velocity degrees per second.
class RigidBody2D : public Component {
  public:
    ~RigidBody2D() override;

    BodyType2D bodyType() const { return m_Type; }
    void SetBodyType(BodyType2D type);

    Vec2 velocity() const;
    void SetVelocity(Vec2 v);  // a non-zero velocity wakes the body
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // A force acting during the next physics step only. It neither wakes a body that was put to
    // sleep with Sleep() nor acts on it; a body Box2D laid to rest is woken.
    void AddForce(Vec2 force);
    // An instantaneous change of momentum (velocity change = impulse / mass); same sleep rule.
    void AddImpulse(Vec2 impulse);

    // A sleeping body stays where it is, gravity or not, until WakeUp() or a contact wakes it.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }

    float gravityScale() const { return m_GravityScale; }
    void SetGravityScale(float scale);
    // The mass from the colliders' densities (1 without any), unless set here (<= 0 returns to that).
    float mass() const;
    void SetMass(float mass);
    float linearDamping() const { return m_LinearDamping; }
    void SetLinearDamping(float damping);
    float angularDamping() const { return m_AngularDamping; }
    void SetAngularDamping(float damping);
    bool fixedRotation() const { return m_FixedRotation; }
    void SetFixedRotation(bool fixed);
    // Continuous collision against other moving bodies too (fast, small bodies).
    bool isBullet() const { return m_Bullet; }
    void SetBullet(bool bullet);

    Vec2 position() const;
    void SetPosition(Vec2 p);  // a teleport; also while asleep, and it does not wake the body
    float rotation() const;
    void SetRotation(float degrees);
    // Kinematic motion: reach this pose at the end of the next step, with the velocity it takes.
    void MovePosition(Vec2 p);
    void MoveRotation(float degrees);

    // A kinematic body whose Transform someone else animates: before each step it gets the
    // velocity that carries it to the Transform's pose within the step, so it hits with real
    // speed. A jump farther than followTeleportDistance in one step is a teleport instead.
    bool kinematicFollowsTransform = false;
    float followTeleportDistance = 2.f;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class PhysicsWorld;
    friend class Collider2D;

    void CreateBody();
    void DestroyBody();
    void PreStep(float dt);
    void PostStep();
    void ApplyMass();
    void RememberPose();
    b2Body* body() const { return m_Body; }

    PhysicsWorld* m_World = nullptr;
    b2Body* m_Body = nullptr;
    BodyType2D m_Type = BodyType2D::Dynamic;
    Vec2 m_Velocity;  // kept while there is no body
    float m_AngularVelocity = 0;
    float m_GravityScale = 1;
    float m_Mass = 0;  // 0: from the colliders
    float m_LinearDamping = 0;
    float m_AngularDamping = 0.05f;
    bool m_FixedRotation = false;
    bool m_Bullet = false;
    bool m_HeldAsleep = false;  // put to sleep by Sleep(), not by Box2D
    bool m_StartAsleep = false;
    bool m_HasMoveTarget = false;
    bool m_HasRotateTarget = false;
    Vec2 m_MoveTarget;
    float m_RotateTarget = 0;
    Vec3 m_SyncedPos;  // the Transform pose last written or read, to notice outside moves
    float m_SyncedRot = 0;
};

}  // namespace engine
