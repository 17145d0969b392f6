/*
 * Scales the goal's height to a given factor and back to 1 after a delay, while a second object is
 * held at the offset measured in OnStart and given the same rotation. That object has its own
 * factor, so it is tweened separately.
 */
#include "game/skills/GoalPos.h"

void GoalPos::OnStart() {
    if (auto* g2 = posGoal2.get()) deltaGoal2 = g2->transform().position() - transform().position();
}

void GoalPos::OnUpdate() {
    auto* g2 = posGoal2.get();
    if (!g2 || deltaGoal2 == engine::Vec3{}) return;
    g2->transform().SetPosition(transform().position() + deltaGoal2);
    g2->transform().SetLocalEulerAngles(transform().localEulerAngles());
}

void GoalPos::ActionGoalScale(float scaleGoal1, float scaleGoal2, float timeAction) {
    if (auto* fx = effectGoalSmall.get()) fx->SetActive(true);
    engine::Tween::ScaleY(transform(), scaleGoal1, 1);
    if (auto* g2 = posGoal2.get()) engine::Tween::ScaleY(g2->transform(), scaleGoal2, 1);
    // Dropping the pending restore lets a repeated skill last its full time instead of being ended
    // by the earlier timer.
    StopTask(m_IEGoalEndSkill);
    m_IEGoalEndSkill = StartTask(IEEndSkillGoal(timeAction));
}

engine::FrameTask GoalPos::IEEndSkillGoal(float time) {
    co_await engine::WaitForSeconds{time};
    engine::Tween::ScaleY(transform(), 1, 1);
    if (auto* g2 = posGoal2.get()) engine::Tween::ScaleY(g2->transform(), 1, 1);
}

void GoalPos::ActionGoalLarge() {
    if (auto* fx = effectGoalLarge.get()) fx->SetActive(true);
}
