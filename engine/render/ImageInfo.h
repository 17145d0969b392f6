#pragma once
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

// Reads an image file's natural size without decoding it: an SVG's width/height attributes (or
// its viewBox), a PNG's header. Empty when the file is missing or not understood.
struct ImageInfo {
    static std::optional<Vec2> NaturalSize(const std::string& filePath);
    static bool IsSvg(const std::string& path);
};

}  // namespace engine
