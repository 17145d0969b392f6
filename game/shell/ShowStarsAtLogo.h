#pragma once
#include <vector>

#include "engine/core/Engine.h"

// Twinkles: every few seconds (a random time between the bounds) one star, picked at random and
// rarely the same twice running, is switched on; the star plays and hides itself.
class ShowStarsAtLogo : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> m_Stars;
    float m_MinTime = 0.4f;
    float m_MaxTime = 1.2f;

    void OnStart() override;
    void OnUpdate() override;

    int RandomPosition() const { return m_RandomPosition; }
    float RandomTime() const { return m_RandomTime; }

  private:
    void DrawNewValues();
    float m_CountTime = 0;
    int m_RandomPosition = 0;
    float m_RandomTime = 0;
};
