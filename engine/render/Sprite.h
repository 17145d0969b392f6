#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

// A picture from the assets: an image file (SVG or PNG), the region of it to show, its pivot and
// how many image pixels make one world unit. Shared and immutable once built.
struct Sprite {
    std::string path;           // relative to the assets folder, e.g. "art/balls/classic.svg"
    Rect uv{0, 0, 1, 1};        // region of the image, 0..1, y down
    Vec2 pivot{0.5f, 0.5f};     // 0..1 of the region, (0,0) bottom-left
    float pixelsPerUnit = 100;  // world size = region's natural pixel size / pixelsPerUnit
    Vec2 naturalSize{0, 0};     // region size in pixels when known (0: ask the renderer)
};
using SpriteRef = std::shared_ptr<const Sprite>;

inline SpriteRef MakeSprite(std::string path, float pixelsPerUnit = 100, Vec2 pivot = {0.5f, 0.5f}) {
    auto s = std::make_shared<Sprite>();
    s->path = std::move(path);
    s->pixelsPerUnit = pixelsPerUnit;
    s->pivot = pivot;
    return s;
}

}  // namespace engine
