#pragma once
#include <vector>

#include "engine/core/Engine.h"

// A decoration that may or may not be there: each time it is enabled, one object of the list,
// picked at random, is switched on or off with even odds. The others stay as they are.
class MapObject : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> listParticle;

    void OnEnable() override;
    bool IsActive() const { return m_IsActive; }

  private:
    bool m_IsActive = false;
};
