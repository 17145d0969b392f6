/*
 * Scans transition lists in order, skipping empty entries; conditions after the first that holds
 * are not asked.
 */
#include "game/cpu/fsm/State.h"

namespace FSMTemplate {

StateID State::FirstTrue(const TransitionList& list) {
    for (const auto& t : list)
        if (t && t->condition && t->condition->Check()) return t->ChangeToId;
    return StateID::None;
}

StateID State::CheckTransition() {
    return FirstTrue(transitions);
}

StateID State::InternalState() {
    return FirstTrue(internalTransitions);
}

}  // namespace FSMTemplate
