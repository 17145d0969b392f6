/*
 * A NOR of two optional conditions; an unset one counts as false.
 */
#include "game/cpu/fsm/RevertCondition.h"

namespace FSMTemplate {

bool RevertCondition::Check() {
    if (conditionForRevert && conditionForRevert->Check()) return false;
    return !(extraFalseCondition && extraFalseCondition->Check());
}

}  // namespace FSMTemplate
