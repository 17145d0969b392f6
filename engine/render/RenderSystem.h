#pragma once
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class Engine;
class IRenderer;
class Renderable;
struct RenderView;

// Draws the world each frame (frame step 7) and then the overlays (the UI):
//
//   RenderSystem render;
//   render.Install(engine, renderer);                 // sets engine.hooks().render
//   render.AddOverlay([&](IRenderer& r) { ui.Draw(r); });
//
// A frame: BeginFrame with the main camera's background colour; every enabled renderable on an
// active object, sorted by (sortingLayer, sortingOrder, creation order); the overlays in the order
// added; EndFrame. The static renderables at the bottom of the order are drawn from a cached layer
// when the renderer has layers (see Renderable::isStatic).
class RenderSystem {
  public:
    RenderSystem() = default;
    RenderSystem(const RenderSystem&) = delete;
    ~RenderSystem();

    void Install(Engine& engine, IRenderer& renderer);
    // The system installed last (while it lives), or null.
    static RenderSystem* Current();
    int AddOverlay(std::function<void(IRenderer&)> draw);
    void RemoveOverlay(int id);

    // One frame; what the installed hook runs.
    void Render();
    IRenderer* renderer() const { return m_Renderer; }

    // How many times the static backdrop was drawn into its layer (tests, benchmarks).
    int backdropRedraws() const { return m_Backdrop.redraws; }

  private:
    struct Quad {
        TextureId tex;
        Vec2 corners[4];
        Rect uv;
        Color tint;
        bool operator==(const Quad&) const = default;
    };
    struct Backdrop {
        TextureId layer;
        Vec2 size;
        Color clear;
        std::vector<Quad> quads;  // what is in the layer
        int redraws = 0;
        bool unsupported = false;
    };
    size_t DrawBackdrop(const RenderView& view, Color clear);
    void ReleaseBackdrop();

    Backdrop m_Backdrop;
    std::vector<Quad> m_Recorded;
    Engine* m_Engine = nullptr;
    IRenderer* m_Renderer = nullptr;
    std::vector<std::pair<int, std::function<void(IRenderer&)>>> m_Overlays;
    std::vector<Renderable*> m_Sorted;
    int m_NextOverlay = 1;
    bool m_WarnedNoCamera = false;
};

}  // namespace engine
