/*
 * Records an object's path and draws it as a triangle strip. OnLateUpdate drops expired points
 * and, while emitting, adds the position once it has moved far enough. Render maps the points to
 * output pixels, adds the live position as the head and places two vertices per sample. Width and
 * colour follow a point's age, while the texture runs by sample index from tail to head.
 */
#include "engine/render/TrailRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
Color LerpColor(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
}  // namespace

void TrailRenderer::OnEnable() {
    Renderable::OnEnable();
    // A pooled effect comes back somewhere else: no streak from where it was last.
    m_Points.clear();
}

void TrailRenderer::Age() {
    while (!m_Points.empty() && Time::time - m_Points.front().time >= time) m_Points.pop_front();
}

void TrailRenderer::OnLateUpdate() {
    // Ageing comes before the emitting check, so a trail that has stopped emitting still runs out.
    Age();
    if (!emitting) return;
    Vec2 p = transform().position().xy();
    if (m_Points.empty() || (p - m_Points.back().position).Magnitude() >= minVertexDistance)
        m_Points.push_back({p, Time::time});
}

void TrailRenderer::Render(const RenderView& view) {
    if (time <= 0) return;
    // The head follows the object between remembered points.
    struct Sample {
        Vec2 screen;
        float age;
    };
    std::vector<Sample> samples;
    samples.reserve(m_Points.size() + 1);
    for (const auto& p : m_Points)
        samples.push_back({view.worldToScreen.Apply(p.position), static_cast<float>(Time::time - p.time)});
    if (emitting && !m_Points.empty()) {
        Vec2 head = view.worldToScreen.Apply(transform().position().xy());
        // 0.25 is half a pixel squared; a head closer than that to the newest point would add a
        // segment too short to matter.
        if ((head - samples.back().screen).SqrMagnitude() > 0.25f) samples.push_back({head, 0});
    }
    // One sample has no direction, and the division by n - 1 below needs at least two.
    if (samples.size() < 2) return;

    TextureId tex;
    if (sprite) {
        float w = std::max(startWidth, endWidth) * view.pixelsPerUnit;
        tex = m_Texture.Get(view.renderer, sprite, w, w);
    }
    m_Vertices.clear();
    m_Indices.clear();
    const size_t n = samples.size();
    for (size_t i = 0; i < n; ++i) {
        // Normal from the neighbours, so joints bend smoothly.
        Vec2 dir = samples[std::min(i + 1, n - 1)].screen - samples[i > 0 ? i - 1 : 0].screen;
        dir = dir.Normalized();
        Vec2 normal{-dir.y, dir.x};
        // With time 0.5 and age 0.25, t is 0.5; widths 0.3 to 0 then give 0.15 units, or 7.5
        // pixels each side at 100 pixels per unit.
        float t = Clamp01(samples[i].age / time);
        float half = Lerp(startWidth, endWidth, t) * view.pixelsPerUnit * 0.5f;
        Color c = LerpColor(startColor, endColor, t);
        float u = static_cast<float>(i) / static_cast<float>(n - 1);
        m_Vertices.push_back({samples[i].screen + normal * half, {u, 0}, c});
        m_Vertices.push_back({samples[i].screen - normal * half, {u, 1}, c});
        if (i + 1 < n) {
            int b = static_cast<int>(i * 2);
            // Sample i owns vertices 2i and 2i + 1, so i = 1 gives the triangles 2,3,4 and 3,5,4.
            m_Indices.insert(m_Indices.end(), {b, b + 1, b + 2, b + 1, b + 3, b + 2});
        }
    }
    view.renderer.DrawTriangles(tex, m_Vertices, m_Indices);
}

}  // namespace engine
