#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// An open chain of two-sided segments through the points (object's local space, offset added).
class EdgeCollider2D : public Collider2D {
  public:
    const std::vector<Vec2>& points() const { return m_Points; }
    void SetPoints(std::vector<Vec2> points);

  protected:
    void BuildShapes(const Affine2& toBody, std::vector<ColliderShape>& out) const override;

  private:
    std::vector<Vec2> m_Points{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace engine
