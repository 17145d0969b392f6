#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle of the given size about the offset, turned by angle (degrees).
class BoxCollider2D : public Collider2D {
  public:
    Vec2 size() const { return m_Size; }
    void SetSize(Vec2 size);
    float angle() const { return m_Angle; }
    void SetAngle(float degrees);

  protected:
    void BuildShapes(const Affine2& toBody, std::vector<ColliderShape>& out) const override;

  private:
    Vec2 m_Size{1, 1};
    float m_Angle = 0;
};

}  // namespace engine
