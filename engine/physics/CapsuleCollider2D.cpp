#include "engine/physics/CapsuleCollider2D.h"

namespace engine {

void CapsuleCollider2D::SetSize(Vec2 size) {
    m_Size = size;
    MarkShapeDirty();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
    m_Direction = direction;
    MarkShapeDirty();
}

void CapsuleCollider2D::BuildShapes(const Affine2& toBody, std::vector<ColliderShape>& out) const {
    // Build in scaled space so the ends stay round under a non-uniform scale, then map by the
    // remaining rotation (and mirror).
    float sx = std::sqrt(toBody.a * toBody.a + toBody.b * toBody.b);
    float sy = std::sqrt(toBody.c * toBody.c + toBody.d * toBody.d);
    if (sx < 1e-6f || sy < 1e-6f) return;
    Affine2 unit{toBody.a / sx, toBody.b / sx, toBody.c / sy, toBody.d / sy, toBody.tx, toBody.ty};
    Vec2 size{std::fabs(m_Size.x) * sx, std::fabs(m_Size.y) * sy};
    Vec2 center{offset().x * sx, offset().y * sy};
    bool vertical = m_Direction == CapsuleDirection2D::Vertical;
    float across = vertical ? size.x : size.y;
    float along = vertical ? size.y : size.x;
    float r = across * 0.5f;
    float half = along * 0.5f - r;  // from the centre to each end's circle centre
    if (half <= 1e-4f) {
        AddCircle(out, unit, center, r);
        return;
    }
    Vec2 axis = vertical ? Vec2{0, half} : Vec2{half, 0};
    AddCircle(out, unit, center - axis, r);
    AddCircle(out, unit, center + axis, r);
    Vec2 h = vertical ? Vec2{r, half} : Vec2{half, r};
    AddPolygon(out, unit,
               {center + Vec2{-h.x, -h.y}, center + Vec2{h.x, -h.y}, center + Vec2{h.x, h.y},
                center + Vec2{-h.x, h.y}});
}

}  // namespace engine
