#include "engine/ui/Graphic.h"

#include <cmath>

namespace engine {

void UiDrawContext::ScreenCorners(const Rect& r, Vec2 out[4]) const {
    // Local space is y up, so the top edge is y + h.
    out[0] = ToScreen({r.x, r.y + r.h});
    out[1] = ToScreen({r.x + r.w, r.y + r.h});
    out[2] = ToScreen({r.x + r.w, r.y});
    out[3] = ToScreen({r.x, r.y});
}

Vec2 UiDrawContext::ElementScale() const {
    float sx = std::hypot(matrix.a, matrix.b);
    float det = matrix.a * matrix.d - matrix.b * matrix.c;
    float sy = sx > 1e-6f ? std::fabs(det) / sx : std::hypot(matrix.c, matrix.d);
    return {sx, sy};
}

float UiDrawContext::ScreenRotation() const {
    // Counter-clockwise in canvas space (y up) is counter-clockwise on screen too, i.e. negative.
    return -std::atan2(matrix.b, matrix.a) * kRad2Deg;
}

}  // namespace engine
