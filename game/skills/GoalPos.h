#pragma once
#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "game/common/Enums.h"

// A goal of the match scene, with its second part that follows it without being scaled.
class GoalPos : public engine::Component {
  public:
    EnumsManager::FieldPlay fieldGoal = EnumsManager::FieldPlay::Left;
    engine::Ref<engine::GameObject> effectGoalLarge;
    engine::Ref<engine::GameObject> effectGoalSmall;
    engine::Ref<engine::GameObject> posGoal2;
    engine::Vec3 deltaGoal2;
    engine::TaskHandle m_IEGoalEndSkill;

    void OnStart() override;
    void OnUpdate() override;

    void ActionGoalScale(float scaleGoal1, float scaleGoal2, float timeAction);
    engine::FrameTask IEEndSkillGoal(float time);
    void ActionGoalLarge();
    engine::Vec3 GetPosition() const { return transform().position(); }
};
