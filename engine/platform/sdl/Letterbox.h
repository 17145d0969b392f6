#pragma once
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

// The game's picture is a centred 16:9 rectangle of the window's drawable area; the rest is black
// bars. Window coordinates (points, which differ from pixels on HiDPI screens) map into it.
struct Letterbox {
    static constexpr float ASPECT = 16.f / 9.f;

    Vec2 windowSize{1280, 720};    // points
    Vec2 drawableSize{1280, 720};  // pixels
    Rect area{0, 0, 1280, 720};    // in drawable pixels; x, y = top-left

    static Letterbox Fit(Vec2 windowPoints, Vec2 drawablePixels) {
        Letterbox l;
        l.windowSize = windowPoints;
        l.drawableSize = drawablePixels;
        float w = drawablePixels.x, h = drawablePixels.y;
        if (w <= 0 || h <= 0) {
            l.area = {0, 0, 1, 1};
        } else if (w / h > ASPECT) {
            float aw = std::round(h * ASPECT);
            l.area = {std::floor((w - aw) * 0.5f), 0, aw, h};
        } else {
            float ah = std::round(w / ASPECT);
            l.area = {0, std::floor((h - ah) * 0.5f), w, ah};
        }
        return l;
    }
    // A window point in output pixels (may fall outside the area, over a bar).
    Vec2 WindowToOutput(Vec2 p) const {
        float sx = windowSize.x > 0 ? drawableSize.x / windowSize.x : 1;
        float sy = windowSize.y > 0 ? drawableSize.y / windowSize.y : 1;
        return {p.x * sx - area.x, p.y * sy - area.y};
    }
    // A touch position, normalised 0..1 over the window.
    Vec2 NormalizedToOutput(Vec2 n) const { return WindowToOutput({n.x * windowSize.x, n.y * windowSize.y}); }
};

}  // namespace engine
