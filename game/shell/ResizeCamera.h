#pragma once
#include "engine/render/Camera.h"

// Fits the orthographic camera so that `width` world units show across the screen, with the
// bottom edge of the view at `belowposY` whatever the screen's shape.
class ResizeCamera : public engine::Component {
  public:
    engine::Ref<engine::Camera> myCamera;
    float belowposY = -4.36f;
    float width = 19.2f;

    void OnStart() override;
    void Fit(float aspect);
};
