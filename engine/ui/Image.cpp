#include "engine/ui/Image.h"

#include <cmath>

namespace engine {
namespace {

// A point of the unit square [-1, 1]^2 at `degrees` on its border.
Vec2 SquareBorder(float degrees) {
    float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    float m = std::max(std::fabs(c), std::fabs(s));
    return {c / m, s / m};
}

Vertex MakeVertex(const Rect& rect, const Rect& uv, Vec2 q) {
    float u01 = (q.x + 1) * 0.5f, v01 = (q.y + 1) * 0.5f;
    Vertex v;
    v.position = {rect.x + u01 * rect.w, rect.y + v01 * rect.h};
    // Texture rows run top-down while our space runs up.
    v.uv = {uv.x + u01 * uv.w, uv.y + (1 - v01) * uv.h};
    return v;
}

}  // namespace

void Image::BuildRadialFill(const Rect& rect, const Rect& uv, float amount, int origin, bool clockwise,
                            std::vector<Vertex>& out) {
    out.clear();
    amount = Clamp01(amount);
    if (amount <= 0) return;
    // The sweep runs in the unit square, so 1/8 always reaches a corner whatever the rect's aspect.
    static constexpr float START[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    float start = START[std::clamp(origin, 0, 3)];
    float dir = clockwise ? -1.f : 1.f;
    float sweep = amount * 360.f;
    out.push_back(MakeVertex(rect, uv, {0, 0}));
    out.push_back(MakeVertex(rect, uv, SquareBorder(start)));
    // Corners at 45 + 90k degrees strictly inside the sweep.
    float x = dir * (start - 45.f);
    float first = 90.f - std::fmod(std::fmod(x, 90.f) + 90.f, 90.f);
    for (float t = first; t < sweep - 1e-3f; t += 90.f) {
        float a = (start + dir * t) * kDeg2Rad;
        out.push_back(MakeVertex(rect, uv, {std::cos(a) > 0 ? 1.f : -1.f, std::sin(a) > 0 ? 1.f : -1.f}));
    }
    out.push_back(MakeVertex(rect, uv, SquareBorder(start + dir * sweep)));
}

TextureId Image::Texture(IRenderer& r, Vec2 pixelSize) {
    if (!sprite || sprite->path.empty()) return {};
    // SVG art is rasterised at the size it is drawn at (in layout units, so that a scale tween does
    // not rasterise every frame); the whole image when the sprite shows a region of it.
    int w = std::max(1, static_cast<int>(std::lround(pixelSize.x / std::max(sprite->uv.w, 1e-3f))));
    int h = std::max(1, static_cast<int>(std::lround(pixelSize.y / std::max(sprite->uv.h, 1e-3f))));
    if (&r != m_Renderer || sprite->path != m_TexPath || w != m_TexW || h != m_TexH) {
        m_Renderer = &r;
        m_TexPath = sprite->path;
        m_TexW = w;
        m_TexH = h;
        m_Tex = r.LoadTexture(m_TexPath, w, h);
    }
    return m_Tex;
}

Rect Image::FittedRect(IRenderer& r, const Rect& rect) {
    if (!preserveAspect || !sprite || rect.w <= 0 || rect.h <= 0) return rect;
    if (m_AspectPath != sprite->path || m_Aspect <= 0) {
        m_AspectPath = sprite->path;
        Vec2 n = sprite->naturalSize;
        if (n.x <= 0 || n.y <= 0) {
            Vec2 t = r.TextureSize(r.LoadTexture(sprite->path));
            n = {t.x * sprite->uv.w, t.y * sprite->uv.h};
        }
        m_Aspect = n.x > 0 && n.y > 0 ? n.x / n.y : 0;
    }
    if (m_Aspect <= 0) return rect;
    if (rect.w / rect.h > m_Aspect) {
        float w = rect.h * m_Aspect;
        return {rect.x + (rect.w - w) * 0.5f, rect.y, w, rect.h};
    }
    float h = rect.w / m_Aspect;
    return {rect.x, rect.y + (rect.h - h) * 0.5f, rect.w, h};
}

void Image::Draw(const UiDrawContext& ctx) {
    Color c = EffectiveColor();
    if (c.a <= 0) return;
    Rect rect = FittedRect(ctx.renderer, ctx.rect);
    if (rect.w <= 0 || rect.h <= 0) return;
    TextureId tex = Texture(ctx.renderer, Vec2{rect.w, rect.h} * ctx.canvasScale);
    Rect uv = sprite ? sprite->uv : Rect{0, 0, 1, 1};

    if (type == Type::Filled && fillMethod == FillMethod::Radial360) {
        std::vector<Vertex> verts;
        BuildRadialFill(rect, uv, fillAmount, fillOrigin, fillClockwise, verts);
        if (verts.size() < 3) return;
        for (auto& v : verts) {
            v.position = ctx.ToScreen(v.position);
            v.color = c;
        }
        std::vector<int> indices;
        indices.reserve((verts.size() - 2) * 3);
        for (int i = 1; i + 1 < static_cast<int>(verts.size()); ++i)
            indices.insert(indices.end(), {0, i, i + 1});
        ctx.renderer.DrawTriangles(tex, verts, indices);
        return;
    }

    if (type == Type::Filled) {
        float f = Clamp01(fillAmount);
        if (f <= 0) return;
        if (fillMethod == FillMethod::Horizontal) {
            float w = rect.w * f, uw = uv.w * f;
            if (fillOrigin == Right) {
                rect.x += rect.w - w;
                uv.x += uv.w - uw;
            }
            rect.w = w;
            uv.w = uw;
        } else {
            float h = rect.h * f, uh = uv.h * f;
            if (fillOrigin == Top)
                rect.y += rect.h - h;
            else
                uv.y += uv.h - uh;  // the bottom of the picture is the end of its uv rows
            rect.h = h;
            uv.h = uh;
        }
    }
    Vec2 corners[4];
    ctx.ScreenCorners(rect, corners);
    ctx.renderer.DrawQuad(tex, corners, uv, c);
}

}  // namespace engine
