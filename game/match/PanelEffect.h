#pragma once
#include <vector>

#include "game/shell/UIController.h"

// The goal celebration: fireworks at fixed spots and a spinning banner; closes itself.
class PanelEffect : public UIController {
  public:
    std::vector<engine::Ref<engine::GameObject>> effectsPosition;
    engine::Ref<engine::GameObject> imageGoal;
    float m_OffsetPos = 2;
    float m_WaitTimeDisable = 2;
    engine::Vec3 m_RandomPos;
    engine::Vec3 m_EulerRotation{0, 0, -360};
    float m_TimeAnim = 0.3f;
    float m_TimeDelay = 1;

    void OnEnable() override;
    engine::Vec3 MakeRandomOffsetPosition();
    engine::FrameTask DisableEffect(float waitTime, engine::Ref<engine::GameObject> objectTarget);

  private:
    engine::FrameTask Celebrate();
};
