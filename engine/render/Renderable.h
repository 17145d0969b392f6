#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class IRenderer;

// What a world renderer draws with: the renderer and the main camera's world-to-output mapping.
struct RenderView {
    IRenderer& renderer;
    Affine2 worldToScreen;  // world units -> output pixels (y down)
    float pixelsPerUnit;    // output pixels per world unit
    Vec2 outputSize;
};

// Base of everything the render system draws in the world (sprites, trails, particles). It is in
// the draw list while enabled on an active object, so a frame never searches the scenes. Sorted
// by (sortingLayer, sortingOrder, creation order). Subclasses that override OnEnable/OnDisable
// must call these.
class Renderable : public Component {
  public:
    Renderable();
    ~Renderable() override;

    int sortingLayer = 0;  // a SortingLayers value
    int sortingOrder = 0;
    // Scenery that rarely changes (a stadium's sky, stands, pitch). When the first things drawn
    // are all static, the render system keeps their picture and redraws it only when what they
    // draw changes (a resize, another stadium, a moved camera).
    bool isStatic = false;

    void OnEnable() override;
    void OnDisable() override;

    virtual void Render(const RenderView& view) = 0;

    uint64_t creationOrder() const { return m_Serial; }
    // Everything that is drawn this frame, unsorted.
    static const std::vector<Renderable*>& Registered() { return List(); }

  private:
    static std::vector<Renderable*>& List();
    void Unregister();
    uint64_t m_Serial;
    size_t m_Index = SIZE_MAX;
};

}  // namespace engine
