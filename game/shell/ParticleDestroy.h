#pragma once
#include "engine/core/Component.h"

// A one-off effect that removes its own object some seconds after it starts.
class ParticleDestroy : public engine::Component {
  public:
    float time = 1;  // seconds

    void OnStart() override;
};
