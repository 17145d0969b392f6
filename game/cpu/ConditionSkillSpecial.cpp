/*
 * Reads the pending-skill flag without clearing it; without a machine it answers false.
 */
#include "game/cpu/ConditionSkillSpecial.h"

#include "game/cpu/FsmCpu.h"

bool ConditionSkillSpecial::Check() {
    auto* cpu = fsmCPU.get();
    return cpu && cpu->isActiveSkill;
}
