#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A circle; under a non-uniform scale its radius follows the larger axis.
class CircleCollider2D : public Collider2D {
  public:
    float radius() const { return m_Radius; }
    void SetRadius(float radius);

  protected:
    void BuildShapes(const Affine2& toBody, std::vector<ColliderShape>& out) const override;

  private:
    float m_Radius = 0.5f;
};

}  // namespace engine
