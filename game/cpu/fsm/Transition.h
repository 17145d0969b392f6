#pragma once
#include <memory>

#include "game/cpu/fsm/ICondition.h"
#include "game/cpu/fsm/StateEnums.h"

namespace FSMTemplate {

// A guarded edge: when the condition holds, go to (or fire) ChangeToId. Shared between states.
class Transition {
  public:
    std::shared_ptr<ICondition> condition;
    StateID ChangeToId = StateID::None;

    Transition() = default;
    Transition(std::shared_ptr<ICondition> condition, StateID stateID)
        : condition(std::move(condition)), ChangeToId(stateID) {}

    void ReplaceStateID(StateID id);
    void ReplaceCondition(std::shared_ptr<ICondition> newCondition);
};

}  // namespace FSMTemplate
