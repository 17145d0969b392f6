#pragma once
#include <memory>

#include "engine/core/Engine.h"
#include "game/common/Enums.h"
#include "game/cpu/fsm/ICondition.h"

// The ball is in the human's half (strictly) and the defence test does not hold.
class ConditionFreePlay : public FSMTemplate::ICondition {
  public:
    static constexpr float MIDDLE = 0.0f;

    engine::Ref<engine::GameObject> ball;
    std::shared_ptr<FSMTemplate::ICondition> extraFalseCondition;
    EnumsManager::FieldPlay cpuField = EnumsManager::FieldPlay::Right;

    ConditionFreePlay(engine::Ref<engine::GameObject> ball,
                      std::shared_ptr<FSMTemplate::ICondition> extraFalseCondition,
                      EnumsManager::FieldPlay cpuField)
        : ball(ball), extraFalseCondition(std::move(extraFalseCondition)), cpuField(cpuField) {}
    bool Check() override;
};
