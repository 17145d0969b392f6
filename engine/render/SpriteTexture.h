#pragma once
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// The texture a world renderer draws its sprite with. Asks the renderer again only when the
// sprite, the renderer or the drawn pixel size changes, so a still sprite costs no lookup.
class SpriteTexture {
  public:
    // The sprite's region size in image pixels (its own naturalSize, else the renderer's).
    Vec2 RegionSize(IRenderer& renderer, const SpriteRef& sprite);
    // The texture for drawing the whole image at about widthPx x heightPx output pixels.
    TextureId Get(IRenderer& renderer, const SpriteRef& sprite, float widthPx, float heightPx);

  private:
    void Bind(IRenderer& renderer, const SpriteRef& sprite);
    IRenderer* m_Renderer = nullptr;
    SpriteRef m_Sprite;  // held, so a new sprite at the same address cannot pass for this one
    TextureId m_Natural, m_Sized;
    Vec2 m_TextureSize;
    int m_W = -1, m_H = -1;
};

}  // namespace engine
