/*
 * Supplies a circle collider's single piece and rebuilds the fixtures when the radius is set while
 * attached.
 */
#include "engine/physics/CircleCollider2D.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    m_Radius = radius;
    MarkShapeDirty();
}

void CircleCollider2D::BuildShapes(const Affine2& toBody, std::vector<ColliderShape>& out) const {
    AddCircle(out, toBody, offset(), m_Radius);
}

}  // namespace engine
