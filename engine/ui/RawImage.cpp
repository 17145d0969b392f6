#include "engine/ui/RawImage.h"

namespace engine {

void RawImage::Draw(const UiDrawContext& ctx) {
    Color c = EffectiveColor();
    if (c.a <= 0 || ctx.rect.w <= 0 || ctx.rect.h <= 0) return;
    TextureId tex = texture;
    if (!tex && !texturePath.empty()) {
        if (&ctx.renderer != m_Renderer || texturePath != m_LoadedPath) {
            m_Renderer = &ctx.renderer;
            m_LoadedPath = texturePath;
            m_Loaded = ctx.renderer.LoadTexture(texturePath);
        }
        tex = m_Loaded;
    }
    Vec2 corners[4];
    ctx.ScreenCorners(ctx.rect, corners);
    ctx.renderer.DrawQuad(tex, corners, uvRect, c);
}

}  // namespace engine
