#pragma once
#include "engine/core/Engine.h"
#include "game/cpu/fsm/State.h"

class FsmCpu;

// One-shot: use one random skill of the CPU's level when the timer has offered one.
class StateSkillSpecial : public FSMTemplate::State {
  public:
    engine::Ref<FsmCpu> fsmCPU;

    explicit StateSkillSpecial(FSMTemplate::StateType type) : State(type) {}
    void Enable() override;
};
