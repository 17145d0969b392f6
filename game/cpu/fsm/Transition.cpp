/*
 * Edits a transition in place: null and unchanged values are refused with a warning, so a refused
 * call leaves the edge as it was.
 */
#include "game/cpu/fsm/Transition.h"

#include "engine/core/Log.h"

namespace FSMTemplate {

void Transition::ReplaceStateID(StateID id) {
    if (id == StateID::None) {
        engine::Log::Warning("Can not replace state Id with null value");
        return;
    }
    if (id == ChangeToId) {
        engine::Log::Warning("State Id already exist");
        return;
    }
    // The transition may be shared, so the new target applies to each state that holds it.
    ChangeToId = id;
}

void Transition::ReplaceCondition(std::shared_ptr<ICondition> newCondition) {
    if (!newCondition) {
        engine::Log::Warning("Can not replace condition with null value");
        return;
    }
    if (newCondition == condition) {
        engine::Log::Warning("Condition is already exist");
        return;
    }
    condition = std::move(newCondition);
}

}  // namespace FSMTemplate
