#pragma once
#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Position, rotation (Euler degrees; the 2-D view turns about z) and scale relative to the parent.
// Negative scales mirror. World values are composed through the parent chain on demand.
class Transform {
  public:
    explicit Transform(GameObject& owner) : m_Owner(owner) {}

    Vec3 localPosition() const { return m_LocalPosition; }
    void SetLocalPosition(Vec3 p) { m_LocalPosition = p; }
    Vec3 localEulerAngles() const { return m_LocalEuler; }
    void SetLocalEulerAngles(Vec3 e) { m_LocalEuler = e; }
    Vec3 localScale() const { return m_LocalScale; }
    void SetLocalScale(Vec3 s) { m_LocalScale = s; }

    Vec3 position() const;  // world
    void SetPosition(Vec3 world);
    float rotation() const;  // world z rotation, degrees (mirroring parents flip its sense)
    void SetRotation(float worldDegrees);
    Vec3 lossyScale() const;

    Affine2 LocalMatrix() const;
    Affine2 WorldMatrix() const;

    Transform* parent() const;
    GameObject& gameObject() const { return m_Owner; }

  private:
    GameObject& m_Owner;
    Vec3 m_LocalPosition{};
    Vec3 m_LocalEuler{};
    Vec3 m_LocalScale{1, 1, 1};
};

}  // namespace engine
