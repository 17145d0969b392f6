#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderable.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {
RenderSystem* g_Installed = nullptr;  // the one whose hook the engine runs
}  // namespace

RenderSystem::~RenderSystem() {
    if (g_Installed != this) return;
    g_Installed = nullptr;
    if (m_Engine && Engine::Current() == m_Engine) m_Engine->hooks().render = nullptr;
}

RenderSystem* RenderSystem::Current() {
    return g_Installed;
}

void RenderSystem::Install(Engine& engine, IRenderer& renderer) {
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
    r.BeginFrame(cam ? cam->backgroundColor : Color::Black());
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
        for (Renderable* item : m_Sorted)
            if (!item->gameObject().destroying()) item->Render(view);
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
