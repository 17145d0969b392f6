#pragma once
#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteTexture.h"

namespace engine {

// Draws a sprite with its object's world transform: world size = region pixels / pixelsPerUnit,
// placed by the sprite's pivot; negative scales and the flips mirror it.
class SpriteRenderer : public Renderable {
  public:
    SpriteRef sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    void Render(const RenderView& view) override;
    // The four corners in output pixels (top-left, top-right, bottom-right, bottom-left of the
    // picture); false when there is nothing to draw.
    bool ScreenCorners(const RenderView& view, Vec2 out[4]);

  private:
    SpriteTexture m_Texture;
};

}  // namespace engine
