#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class GameObject;
class GridLayout;
class Mask;

// Layout rectangle of a UI object, relative to its parent's rect. Units are canvas units, y up.
// The anchors (0..1 of the parent rect) give a reference point or, when apart, a stretched area;
// sizeDelta is the size beyond the anchored area; anchoredPosition moves the pivot from the anchor
// reference point. The object's Transform is kept in step: its local position is the pivot's
// position in the parent's space (moving the Transform, e.g. by a tween, moves anchoredPosition
// along), and its local scale and z rotation scale and turn the element and its children around
// the pivot.
class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec2 pivot{0.5f, 0.5f};

    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Fill the parent's rect exactly.
    void StretchToParent();

    // The rect in the element's own space, relative to its pivot (no scale or rotation).
    engine::Rect LocalRect() const;
    Vec2 Size() const;
    // Axis-aligned bounds of the element in canvas units (y up from the canvas' bottom-left),
    // with the scale and rotation of it and its ancestors; the laid-out rect when there are none.
    engine::Rect Rect();
    // Corners in canvas units: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vec2 out[4]);
    // Centre of the element in canvas units (where an effect should appear).
    Vec2 WorldCenter();
    // From the element's own space to canvas units.
    Affine2 CanvasMatrix();
    // The root canvas above this element, or null.
    Canvas* canvas() const;

    // Lays the element out in its parent's local rect and writes the Transform's local position.
    // Called by the UI system top-down every frame; the queries above bring their chain up to date.
    // Returns the element's local rect, which its children are laid out in.
    engine::Rect ApplyLayout(const engine::Rect& parentRect);

    // The other UI components of this object, which every layout, draw and hit-test walk asks
    // about: looked up again only when the object's components change.
    struct Parts {
        Canvas* canvas = nullptr;
        Mask* mask = nullptr;
        GridLayout* grid = nullptr;
    };
    const Parts& parts() const {
        if (m_PartsVersion != gameObject().componentsVersion()) FindParts();
        return m_Parts;
    }

  private:
    engine::Rect ParentRect() const;
    void LayoutChain();
    void FindParts() const;

    mutable Parts m_Parts;
    mutable uint32_t m_PartsVersion = ~0u;

    Vec2 m_Written{};  // the local position last written into the Transform
    bool m_HasWritten = false;
};

// The Canvas, Mask or GridLayout of a UI object, through its RectTransform's cache when it has one.
Canvas* CanvasOf(const GameObject* go);
Mask* MaskOf(const GameObject* go);
GridLayout* GridOf(const GameObject* go);

// A new child of `parent` carrying a RectTransform (the usual way to build UI objects).
GameObject* CreateUiObject(GameObject& parent, std::string name);

}  // namespace engine
