/*
 * Supplies a chain of edge pieces, adding the offset before the body-space mapping so that it
 * scales with the points.
 */
#include "engine/physics/EdgeCollider2D.h"

namespace engine {

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    m_Points = std::move(points);
    MarkShapeDirty();
}

void EdgeCollider2D::BuildShapes(const Affine2& toBody, std::vector<ColliderShape>& out) const {
    std::vector<Vec2> pts;
    pts.reserve(m_Points.size());
    for (Vec2 p : m_Points) pts.push_back(p + offset());
    AddEdges(out, toBody, pts);
}

}  // namespace engine
