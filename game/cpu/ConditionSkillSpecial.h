#pragma once
#include "engine/core/Engine.h"
#include "game/cpu/fsm/ICondition.h"

class FsmCpu;

// The skill timer has offered a skill that is not used yet.
class ConditionSkillSpecial : public FSMTemplate::ICondition {
  public:
    engine::Ref<FsmCpu> fsmCPU;

    explicit ConditionSkillSpecial(engine::Ref<FsmCpu> fsmCPU) : fsmCPU(fsmCPU) {}
    bool Check() override;
};
