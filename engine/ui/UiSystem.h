#pragma once
#include <map>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Canvas;
class Component;
class Engine;
class GameObject;
class IRenderer;
struct Pointer;

// Draws the canvases and routes pointers to their widgets.
//
//   UiSystem ui;
//   ui.Install(engine);                                           // routing in the input step
//   renderSystem.AddOverlay([&](IRenderer& r) { ui.Draw(r); });   // after the world
//
// Each frame, right after Input::BeginFrame, every pointer that went down is hit-tested against
// the raycast targets of the enabled canvases; the topmost (last drawn) wins. Its nearest handler
// gets the down; the release goes to the handler found at the press, and a click follows when the
// release is over the same click handler. Pointers are independent (multi-touch).
class UiSystem {
  public:
    UiSystem() = default;
    UiSystem(const UiSystem&) = delete;
    ~UiSystem();

    // Routes pointers after every Input::BeginFrame. When nothing feeds the engine's input step
    // yet, installs Input::BeginFrame there.
    void Install(Engine& engine);
    static UiSystem* Current();

    void Draw(IRenderer& renderer);
    // The routing step (called from Input::BeginFrame once installed); lays the canvases out first
    // so that the frame's callbacks read current UI positions.
    void Route();
    // Brings every RectTransform (and so the UI objects' Transforms) up to date.
    void Layout();

    // The topmost raycast target under a point in output pixels, or null.
    GameObject* Raycast(Vec2 screenPosition);
    bool IsPointerOverUi(Vec2 screenPosition) { return Raycast(screenPosition) != nullptr; }

  private:
    struct Press {
        Vec2 position;
        Ref<Component> down, up, click;
    };
    void PointerDown(const Pointer& p);
    static void LayoutCanvas(Canvas& canvas);
    void PointerUp(const Pointer& p);

    std::map<int, Press> m_Presses;
    int m_ListenerId = 0;
};

}  // namespace engine
