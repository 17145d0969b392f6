/*
 * Describes a rectangle as one four-cornered polygon; changing its size or angle marks the shape
 * dirty.
 */
#include "engine/physics/BoxCollider2D.h"

namespace engine {

void BoxCollider2D::SetSize(Vec2 size) {
    m_Size = size;
    MarkShapeDirty();
}

void BoxCollider2D::SetAngle(float degrees) {
    m_Angle = degrees;
    MarkShapeDirty();
}

void BoxCollider2D::BuildShapes(const Affine2& toBody, std::vector<ColliderShape>& out) const {
    Affine2 local = toBody * Affine2::TRS(offset(), m_Angle, {1, 1});
    // Half extents: size {2, 1} gives corners from {-1, -0.5} to {1, 0.5}.
    Vec2 h = m_Size * 0.5f;
    AddPolygon(out, local, {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}});
}

}  // namespace engine
