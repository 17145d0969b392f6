#pragma once
#include "engine/core/Component.h"

// Turns its object steadily about the view axis; positive speed with rotateRight 1 is clockwise.
class RotateZ : public engine::Component {
  public:
    float speed = 0;            // degrees per second
    bool randomDirect = false;  // pick the direction at random each time it is enabled
    int rotateRight = 1;

    void OnEnable() override;
    void OnUpdate() override;
};
