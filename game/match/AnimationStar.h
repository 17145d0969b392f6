#pragma once
#include "engine/core/Engine.h"

// A decorative star that pops and spins each time it is shown, then hides itself.
class AnimationStar : public engine::Component {
  public:
    engine::Vec3 m_EndValueScale{1, 1, 1};
    engine::Vec3 m_EndValueRotate{0, 0, 180};
    float m_TimeShow = 0.4f;

    void OnEnable() override;
    void ShowStar(engine::Vec3 endValueScale, engine::Vec3 endValueRotate, float timeShow);
};
