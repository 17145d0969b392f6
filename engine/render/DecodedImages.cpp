/*
 * Turns PNG bytes into RGBA pixels and hands them out as sprites that can be found again by a
 * generated path. DecodePng touches no shared state; MakeSprite registers its picture in a table
 * of weak pointers, where Find looks it up. One mutex guards both the table and the path counter.
 */
#include "engine/render/DecodedImages.h"

#include <png.h>

#include <mutex>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A sprite of a decoded picture owns it; the table only remembers where to find it.
struct PictureSprite : Sprite {
    std::shared_ptr<const DecodedPicture> picture;
};

std::mutex g_Mutex;
std::unordered_map<std::string, std::weak_ptr<const DecodedPicture>> g_Pictures;
uint64_t g_Next = 1;

}  // namespace

std::optional<DecodedPicture> DecodedImages::DecodePng(std::string_view bytes, int maxSide) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        png_image_free(&image);
        return std::nullopt;
    }
    // Only the header has been read here, so an oversized picture is turned away before its pixel
    // buffer is allocated.
    if (image.width == 0 || image.height == 0 || image.width > static_cast<png_uint_32>(maxSide) ||
        image.height > static_cast<png_uint_32>(maxSide)) {
        Log::Warning("picture of " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                     " refused (larger than " + std::to_string(maxSide) + ")");
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    DecodedPicture picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    // Four bytes per pixel: 64 x 32 needs 8192. The row stride of 0 passed below means tightly
    // packed rows.
    picture.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return picture;
}

SpriteRef DecodedImages::MakeSprite(DecodedPicture picture, Vec2 pivot) {
    auto sprite = std::make_shared<PictureSprite>();
    // The size has to be read before the picture is moved from.
    sprite->naturalSize = {static_cast<float>(picture.width), static_cast<float>(picture.height)};
    sprite->pivot = pivot;
    sprite->picture = std::make_shared<const DecodedPicture>(std::move(picture));
    std::lock_guard lock(g_Mutex);
    // Forget pictures nobody shows any more, so the table stays as small as what is on screen.
    std::erase_if(g_Pictures, [](const auto& entry) { return entry.second.expired(); });
    sprite->path = std::string(PREFIX) + std::to_string(g_Next++);
    g_Pictures.emplace(sprite->path, sprite->picture);
    return sprite;
}

std::shared_ptr<const DecodedPicture> DecodedImages::Find(std::string_view path) {
    std::lock_guard lock(g_Mutex);
    auto it = g_Pictures.find(std::string(path));
    // lock() gives null once the last owner is gone; otherwise the caller shares ownership and the
    // pixels stay valid while it holds them.
    return it == g_Pictures.end() ? nullptr : it->second.lock();
}

}  // namespace engine
