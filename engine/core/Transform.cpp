/*
 * Works out world position, rotation and scale by walking up the parent chain on every call, and
 * converts world values back to local ones in the setters. Nothing is cached, so a change to a
 * parent shows in the next read. Position takes x and y through 2-D matrices, while z is a plain
 * sum along the chain.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = m_Owner.parent();
    return p ? &p->transform() : nullptr;
}

Affine2 Transform::LocalMatrix() const {
    return Affine2::TRS(m_LocalPosition.xy(), m_LocalEuler.z, {m_LocalScale.x, m_LocalScale.y});
}

Affine2 Transform::WorldMatrix() const {
    Affine2 m = LocalMatrix();
    // Each ancestor multiplies on the left, so a point passes through its own transform first and
    // the root's last.
    for (Transform* p = parent(); p; p = p->parent()) m = p->LocalMatrix() * m;
    return m;
}

Vec3 Transform::position() const {
    Transform* p = parent();
    if (!p) return m_LocalPosition;
    Vec2 w = p->WorldMatrix().Apply(m_LocalPosition.xy());
    float z = m_LocalPosition.z;
    for (Transform* q = p; q; q = q->parent()) z += q->m_LocalPosition.z;
    return {w.x, w.y, z};
}

void Transform::SetPosition(Vec3 world) {
    Transform* p = parent();
    if (!p) {
        m_LocalPosition = world;
        return;
    }
    Vec2 l = p->WorldMatrix().Inverse().Apply(world.xy());
    float z = world.z;
    for (Transform* q = p; q; q = q->parent()) z -= q->m_LocalPosition.z;
    m_LocalPosition = {l.x, l.y, z};
}

float Transform::rotation() const {
    float r = m_LocalEuler.z;
    for (Transform* p = parent(); p; p = p->parent()) {
        // A parent mirrored on one axis turns its children's rotation the other way.
        bool flip = (p->m_LocalScale.x < 0) != (p->m_LocalScale.y < 0);
        // With a parent at 30 degrees mirrored on x, a local 10 gives 30 - 10 = 20.
        r = p->m_LocalEuler.z + (flip ? -r : r);
    }
    return r;
}

void Transform::SetRotation(float worldDegrees) {
    Transform* p = parent();
    if (!p) {
        m_LocalEuler.z = worldDegrees;
        return;
    }
    float parentRot = p->rotation();
    float local = worldDegrees - parentRot;
    bool flip = false;
    // Two mirrored ancestors cancel out, so only an odd count negates. Undoing the case in
    // rotation(): world 20 under parent 30 is -10, negated to a local 10.
    for (Transform* q = p; q; q = q->parent()) flip ^= (q->m_LocalScale.x < 0) != (q->m_LocalScale.y < 0);
    m_LocalEuler.z = flip ? -local : local;
}

Vec3 Transform::lossyScale() const {
    Vec3 s = m_LocalScale;
    for (Transform* p = parent(); p; p = p->parent())
        s = {s.x * p->m_LocalScale.x, s.y * p->m_LocalScale.y, s.z * p->m_LocalScale.z};
    return s;
}

}  // namespace engine
