#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class IRenderer;
class RectTransform;

// What a widget needs to draw itself: where its rect is, and how canvas units map to pixels.
struct UiDrawContext {
    IRenderer& renderer;
    const Canvas& canvas;
    Affine2 toScreen;   // canvas units -> output pixels
    Affine2 matrix;     // the element's own space -> canvas units
    Rect rect;          // the element's rect in its own space (relative to its pivot)
    float canvasScale;  // output pixels per canvas unit

    Vec2 ToScreen(Vec2 local) const { return toScreen.Apply(matrix.Apply(local)); }
    // Screen corners of a local rect: top-left, top-right, bottom-right, bottom-left.
    void ScreenCorners(const Rect& local, Vec2 out[4]) const;
    // The element's scale relative to the canvas (its own and its parents').
    Vec2 ElementScale() const;
    // The element's rotation, degrees clockwise on screen.
    float ScreenRotation() const;
};

// Base of everything the UI draws. A graphic with raycastTarget is hit by pointers over its rect
// (even when fully transparent, so invisible hit areas work).
class Graphic : public Component {
  public:
    Color color = Color::White();
    bool raycastTarget = true;

    virtual void Draw(const UiDrawContext& ctx) = 0;

    // A multiplier a Button applies for its pressed and disabled looks.
    void SetTint(Color tint) { m_Tint = tint; }
    Color tint() const { return m_Tint; }
    Color EffectiveColor() const { return color * m_Tint; }

  private:
    Color m_Tint = Color::White();
};

}  // namespace engine
