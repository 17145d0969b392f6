#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderable.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {
RenderSystem* g_Installed = nullptr;  // the one whose hook the engine runs

// Stands in for the renderer while the static backdrop renders: keeps its quads instead of
// drawing them. Anything else it is asked to draw makes the backdrop uncacheable.
template <class Quad>
class QuadRecorder : public IRenderer {
  public:
    QuadRecorder(IRenderer& real, std::vector<Quad>& out) : m_Real(real), m_Out(out) {}
    bool other = false;

    Vec2 OutputSize() const override { return m_Real.OutputSize(); }
    TextureId LoadTexture(const std::string& path, int w, int h) override {
        return m_Real.LoadTexture(path, w, h);
    }
    Vec2 TextureSize(TextureId tex) const override { return m_Real.TextureSize(tex); }
    void BeginFrame(Color) override { other = true; }
    void DrawQuad(TextureId tex, const Vec2 corners[4], Rect uv, Color tint) override {
        m_Out.push_back({tex, {corners[0], corners[1], corners[2], corners[3]}, uv, tint});
    }
    void DrawTriangles(TextureId, const std::vector<Vertex>&, const std::vector<int>&) override {
        other = true;
    }
    void DrawText(const std::string&, float, Vec2, TextAlign, Color, float, Vec2) override { other = true; }
    Vec2 MeasureText(const std::string& text, float px) override { return m_Real.MeasureText(text, px); }
    void SetClip(const Rect*) override { other = true; }
    void EndFrame() override { other = true; }

  private:
    IRenderer& m_Real;
    std::vector<Quad>& m_Out;
};
}  // namespace

void RenderSystem::ReleaseBackdrop() {
    if (m_Backdrop.layer && m_Renderer) m_Renderer->DestroyLayer(m_Backdrop.layer);
    m_Backdrop.layer = {};
    m_Backdrop.quads.clear();
}

size_t RenderSystem::DrawBackdrop(const RenderView& view, Color clear) {
    size_t n = 0;
    while (n < m_Sorted.size() && m_Sorted[n]->isStatic && !m_Sorted[n]->gameObject().destroying()) ++n;
    if (n == 0 || m_Backdrop.unsupported) {
        ReleaseBackdrop();
        return 0;
    }
    // Recording costs the sprites' arithmetic only; the pixels are what a frame cannot afford.
    m_Recorded.clear();
    QuadRecorder<Quad> recorder(view.renderer, m_Recorded);
    RenderView recording{recorder, view.worldToScreen, view.pixelsPerUnit, view.outputSize};
    for (size_t i = 0; i < n; ++i) m_Sorted[i]->Render(recording);
    if (recorder.other) {
        ReleaseBackdrop();
        return 0;
    }
    IRenderer& r = view.renderer;
    bool same = m_Backdrop.layer && m_Backdrop.size == view.outputSize && m_Backdrop.clear == clear &&
                m_Backdrop.quads == m_Recorded;
    if (!same) {
        if (!m_Backdrop.layer || m_Backdrop.size != view.outputSize) {
            ReleaseBackdrop();
            m_Backdrop.layer = r.CreateLayer();
            m_Backdrop.size = view.outputSize;
        }
        if (!m_Backdrop.layer || !r.BeginLayer(m_Backdrop.layer, clear)) {
            // This renderer has no layers: draw as usual from now on.
            ReleaseBackdrop();
            m_Backdrop.unsupported = true;
            return 0;
        }
        for (const Quad& q : m_Recorded) r.DrawQuad(q.tex, q.corners, q.uv, q.tint);
        r.EndLayer();
        m_Backdrop.quads.swap(m_Recorded);
        m_Backdrop.clear = clear;
        ++m_Backdrop.redraws;
    }
    r.DrawLayer(m_Backdrop.layer);
    return n;
}

RenderSystem::~RenderSystem() {
    // The backdrop's layer stays with its renderer, which frees its layers itself: the renderer
    // may already be gone.
    if (g_Installed != this) return;
    g_Installed = nullptr;
    if (m_Engine && Engine::Current() == m_Engine) m_Engine->hooks().render = nullptr;
}

RenderSystem* RenderSystem::Current() {
    return g_Installed;
}

void RenderSystem::Install(Engine& engine, IRenderer& renderer) {
    if (m_Renderer != &renderer) m_Backdrop = {};  // a layer belongs to the renderer that made it
    m_Engine = &engine;
    m_Renderer = &renderer;
    // Screen-shape logic running before the first frame (camera fits) sees the real size.
    Screen::Set(renderer.OutputSize());
    engine.hooks().render = [this] { Render(); };
    g_Installed = this;
}

int RenderSystem::AddOverlay(std::function<void(IRenderer&)> draw) {
    m_Overlays.emplace_back(m_NextOverlay, std::move(draw));
    return m_NextOverlay++;
}

void RenderSystem::RemoveOverlay(int id) {
    std::erase_if(m_Overlays, [id](const auto& o) { return o.first == id; });
}

void RenderSystem::Render() {
    if (!m_Renderer) return;
    IRenderer& r = *m_Renderer;
    Vec2 size = r.OutputSize();
    Screen::Set(size);
    Camera* cam = Camera::Main();
    Color clear = cam ? cam->backgroundColor : Color::Black();
    r.BeginFrame(clear);
    if (cam) {
        RenderView view{r, cam->WorldToScreenMatrix(size), cam->PixelsPerUnit(size), size};
        const auto& list = Renderable::Registered();
        m_Sorted.assign(list.begin(), list.end());
        auto before = [](const Renderable* a, const Renderable* b) {
            if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
            if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
            return a->creationOrder() < b->creationOrder();
        };
        std::sort(m_Sorted.begin(), m_Sorted.end(), before);
        for (size_t i = DrawBackdrop(view, clear); i < m_Sorted.size(); ++i)
            if (!m_Sorted[i]->gameObject().destroying()) m_Sorted[i]->Render(view);
    } else if (!m_WarnedNoCamera && !Renderable::Registered().empty()) {
        m_WarnedNoCamera = true;
        Log::Warning("no active camera: the world is not drawn");
    }
    // A copy: an overlay may add or remove overlays.
    auto overlays = m_Overlays;
    for (auto& [id, draw] : overlays)
        if (draw) draw(r);
    r.EndFrame();
}

}  // namespace engine
