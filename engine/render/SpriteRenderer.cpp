/*
 * Turns a sprite into one textured quad. Render takes the corners from ScreenCorners, drops quads
 * wholly outside the output, then uses the edge lengths to request a texture of matching pixel
 * size.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

bool SpriteRenderer::ScreenCorners(const RenderView& view, Vec2 out[4]) {
    if (!sprite) return false;
    Vec2 region = m_Texture.RegionSize(view.renderer, sprite);
    if (region.x <= 0 || region.y <= 0) return false;
    float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100.f;
    float w = region.x / ppu, h = region.y / ppu;
    // A region 200 pixels wide at 100 pixels per unit is 2 units wide; pivot x 0.5 puts it from -1
    // to 1.
    float x0 = -sprite->pivot.x * w, x1 = x0 + w;
    float y0 = -sprite->pivot.y * h, y1 = y0 + h;
    if (flipX) {
        // Negating both edges mirrors about the pivot, not the picture's centre: 0..2 becomes
        // 0..-2.
        x0 = -x0;
        x1 = -x1;
    }
    if (flipY) {
        y0 = -y0;
        y1 = -y1;
    }
    Affine2 m = view.worldToScreen * transform().WorldMatrix();
    out[0] = m.Apply({x0, y1});
    out[1] = m.Apply({x1, y1});
    out[2] = m.Apply({x1, y0});
    out[3] = m.Apply({x0, y0});
    return true;
}

void SpriteRenderer::Render(const RenderView& view) {
    Vec2 c[4];
    if (!ScreenCorners(view, c)) return;
    float minX = std::min({c[0].x, c[1].x, c[2].x, c[3].x}),
          maxX = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float minY = std::min({c[0].y, c[1].y, c[2].y, c[3].y}),
          maxY = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    if (maxX < 0 || maxY < 0 || minX > view.outputSize.x || minY > view.outputSize.y) return;
    // The whole image's size on screen picks the raster size (SVGs are drawn sharp at any scale).
    float edgeW = std::hypot(c[1].x - c[0].x, c[1].y - c[0].y);
    float edgeH = std::hypot(c[3].x - c[0].x, c[3].y - c[0].y);
    // An edge of 50 pixels showing a quarter of the image (uv.w 0.25) asks for 200; the lower
    // bound avoids dividing by zero.
    float fullW = edgeW / std::max(sprite->uv.w, 1e-3f), fullH = edgeH / std::max(sprite->uv.h, 1e-3f);
    TextureId tex = m_Texture.Get(view.renderer, sprite, fullW, fullH);
    if (!tex) return;
    view.renderer.DrawQuad(tex, c, sprite->uv, color);
}

}  // namespace engine
