/*
 * Holds two textures for one sprite: the natural-size one for measuring and the one last requested
 * for drawing. Get always goes through Bind, RegionSize only when the sprite has no size of its
 * own.
 */
#include "engine/render/SpriteTexture.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SpriteTexture::Bind(IRenderer& renderer, const SpriteRef& sprite) {
    if (m_Renderer == &renderer && m_Sprite == sprite) return;
    m_Renderer = &renderer;
    m_Sprite = sprite;
    m_Natural = renderer.LoadTexture(sprite->path);
    m_TextureSize = renderer.TextureSize(m_Natural);
    m_Sized = m_Natural;
    // Get never asks for less than 1, so -1 matches no request and forces a load at the new size.
    m_W = m_H = -1;
}

Vec2 SpriteTexture::RegionSize(IRenderer& renderer, const SpriteRef& sprite) {
    if (sprite->naturalSize.x > 0 && sprite->naturalSize.y > 0) return sprite->naturalSize;
    Bind(renderer, sprite);
    return {m_TextureSize.x * sprite->uv.w, m_TextureSize.y * sprite->uv.h};
}

TextureId SpriteTexture::Get(IRenderer& renderer, const SpriteRef& sprite, float widthPx, float heightPx) {
    Bind(renderer, sprite);
    if (!m_Natural) return {};
    // At least 1, because 0 would mean natural size to LoadTexture; 99.2 rounds up to 100.
    int w = std::max(1, static_cast<int>(std::ceil(std::fabs(widthPx))));
    int h = std::max(1, static_cast<int>(std::ceil(std::fabs(heightPx))));
    if (w != m_W || h != m_H) {
        m_W = w;
        m_H = h;
        m_Sized = renderer.LoadTexture(sprite->path, w, h);
    }
    return m_Sized;
}

}  // namespace engine
