#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A convex polygon in the object's local space (offset added). A concave outline is replaced by its
// convex hull (logged); more than 8 vertices are split into several convex pieces.
class PolygonCollider2D : public Collider2D {
  public:
    const std::vector<Vec2>& points() const { return m_Points; }
    void SetPoints(std::vector<Vec2> points);

  protected:
    void BuildShapes(const Affine2& toBody, std::vector<ColliderShape>& out) const override;

  private:
    std::vector<Vec2> m_Points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    mutable bool m_WarnedConcave = false;
};

}  // namespace engine
