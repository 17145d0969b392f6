#pragma once
#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Engine;
class IRenderer;
class Renderable;

// Draws the world each frame (frame step 7) and then the overlays (the UI):
//
//   RenderSystem render;
//   render.Install(engine, renderer);                 // sets engine.hooks().render
//   render.AddOverlay([&](IRenderer& r) { ui.Draw(r); });
//
// A frame: BeginFrame with the main camera's background colour; every enabled renderable on an
// active object, sorted by (sortingLayer, sortingOrder, creation order); the overlays in the order
// added; EndFrame.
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

  private:
    Engine* m_Engine = nullptr;
    IRenderer* m_Renderer = nullptr;
    std::vector<std::pair<int, std::function<void(IRenderer&)>>> m_Overlays;
    std::vector<Renderable*> m_Sorted;
    int m_NextOverlay = 1;
    bool m_WarnedNoCamera = false;
};

}  // namespace engine
