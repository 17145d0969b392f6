#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

/// A picture decoded in memory: straight RGBA, rows top-down.
struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// Pictures that come from the network rather than the assets (downloaded icons). A sprite made
// here has a "memory:" path that the renderers resolve through Find(); the sprite keeps its
// picture alive, and the picture goes when the last sprite showing it does.
class DecodedImages {
  public:
    static constexpr std::string_view PREFIX = "memory:";
    /// Longest side accepted by default: a small header must not make a huge allocation.
    static constexpr int MAX_SIDE = 2048;

    /// Decodes a PNG; empty when the bytes are not a whole PNG or a side is above `maxSide`.
    static std::optional<DecodedPicture> DecodePng(std::string_view bytes, int maxSide = MAX_SIDE);
    /// A sprite showing the whole picture, with its natural size and pivot.
    static SpriteRef MakeSprite(DecodedPicture picture, Vec2 pivot = {0.5f, 0.5f});
    /// The picture behind a "memory:" path, while some sprite still shows it.
    static std::shared_ptr<const DecodedPicture> Find(std::string_view path);
    static bool IsMemoryPath(std::string_view path) { return path.substr(0, PREFIX.size()) == PREFIX; }
};

}  // namespace engine
