#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class GridLayout;
class RectTransform;

// The root of a UI tree. Its children are laid out on the reference resolution (1920 x 1080 canvas
// units, y up from the bottom-left corner) which is scaled uniformly to the output and centred.
// The canvas object's transform is kept at the reference centre, so the world positions of UI
// objects read in canvas units. A Canvas nested under another is drawn as a root of its own.
class Canvas : public Component {
  public:
    int sortingOrder = 0;  // higher draws later (on top) and is hit first
    Vec2 referenceResolution{1920, 1080};

    // A root object with a RectTransform and a Canvas, in the active scene.
    static Canvas* Create(std::string name, int sortingOrder = 0);

    // Canvas units <-> output pixels (origin top-left, y down).
    float scaleFactor() const;
    Vec2 CanvasToScreen(Vec2 canvasPoint) const;
    Vec2 ScreenToCanvas(Vec2 screenPoint) const;
    Affine2 CanvasToScreenMatrix() const;
    // The canvas' local rect, centred on its pivot: (-w/2, -h/2, w, h).
    Rect LocalRect() const;
    // Matrix from the canvas' own space (origin at its centre) to canvas units; places the canvas
    // transform at the reference centre.
    Affine2 RootMatrix();

    // The output size every canvas fits into; the UI system sets it from the renderer each draw.
    static void SetOutputSize(Vec2 size);
    static Vec2 OutputSize();

    // Enabled canvases in draw order (sortingOrder, then the order they were enabled).
    static std::vector<Canvas*> ActiveCanvases();

    // One node of the canvas' tree as the UI system lays it out.
    struct LayoutEntry {
        RectTransform* rect;  // null: a point, laid out as an empty rect
        GridLayout* grid;     // lays out this entry's children
        int parent;           // index of the entry it is laid out in; -1: the canvas itself
    };

    ~Canvas() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class UiSystem;
    // The canvas' tree in layout order, kept by the UI system while the hierarchy is unchanged.
    std::vector<LayoutEntry> m_LayoutEntries;
    GridLayout* m_RootGrid = nullptr;
    uint64_t m_LayoutVersion = ~0ull;
    uint64_t m_EnableSeq = 0;
};

}  // namespace engine
