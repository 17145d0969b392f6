#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

enum class CapsuleDirection2D { Vertical, Horizontal };

// A capsule of the given overall size: a box between two half-circle ends. When the size is no
// longer along its direction than across, it is a circle.
class CapsuleCollider2D : public Collider2D {
  public:
    Vec2 size() const { return m_Size; }
    void SetSize(Vec2 size);
    CapsuleDirection2D direction() const { return m_Direction; }
    void SetDirection(CapsuleDirection2D direction);

  protected:
    void BuildShapes(const Affine2& toBody, std::vector<ColliderShape>& out) const override;

  private:
    Vec2 m_Size{0.5f, 1};
    CapsuleDirection2D m_Direction = CapsuleDirection2D::Vertical;
};

}  // namespace engine
