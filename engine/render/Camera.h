#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// An orthographic camera looking down -z at its Transform's position (rotation is ignored: the
// view is always upright). Maps world units to output pixels of the current Screen size.
class Camera : public Component {
  public:
    float orthographicSize = 5;  // half the visible height, in world units
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

    // The first enabled camera on an active object (in the order they were enabled), or null.
    static Camera* Main();

    // Output pixels (origin top-left, y down) for the Screen size, or for an explicit output size.
    Vec2 WorldToScreen(Vec3 world) const;
    Vec3 ScreenToWorld(Vec2 screen) const;
    Affine2 WorldToScreenMatrix(Vec2 outputSize) const;
    float PixelsPerUnit(Vec2 outputSize) const;
    // The visible area in world units: width and height for the Screen's aspect.
    Vec2 ViewSize() const;

  private:
    static std::vector<Camera*>& List();
};

}  // namespace engine
