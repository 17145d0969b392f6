#pragma once
#include <array>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

// Drifts its object sideways for ever: past one bound it comes back in at the other, at the
// height it started at. Clouds, banners, a blimp. Can fire an animation trigger once, a moment
// after the start.
class MovementGameObject : public engine::Component {
  public:
    engine::Ref<engine::Animator> animObject;
    float speed = 0.2f;                            // world units per second
    std::array<float, 2> rangeLimit{-12.f, 12.f};  // left and right world x bound
    bool isMoveRight = false;
    std::string triggerName;
    float startTime = 0;  // seconds before the trigger

    void OnStart() override;
    void OnUpdate() override;

  private:
    engine::FrameTask IEStartAnimation();
    engine::Vec3 m_VectorTrans{1, 0, 0};
    engine::Vec3 m_Position{};
};
