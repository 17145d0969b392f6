/*
 * Turns a local outline into collider shapes, shifting each point by the collider's offset before
 * AddPolygon takes it into the body's space.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    m_Points = std::move(points);
    m_WarnedConcave = false;
    MarkShapeDirty();
}

void PolygonCollider2D::BuildShapes(const Affine2& toBody, std::vector<ColliderShape>& out) const {
    std::vector<Vec2> pts;
    pts.reserve(m_Points.size());
    for (Vec2 p : m_Points) pts.push_back(p + offset());
    // AddPolygon comes first in the test, so it runs on every rebuild even after the warning was
    // given.
    if (!AddPolygon(out, toBody, pts) && !m_WarnedConcave) {
        m_WarnedConcave = true;
        Log::Warning("PolygonCollider2D on \"" + gameObject().name +
                     "\": points are not convex, using their hull");
    }
}

}  // namespace engine
