/*
 * Spends the pending skill offer raised by the machine's timer.
 */
#include "game/cpu/StateSkillSpecial.h"

#include "engine/core/Log.h"
#include "game/cpu/FsmCpu.h"
#include "game/skills/CharacterSkillManager.h"

void StateSkillSpecial::Enable() {
    auto* cpu = fsmCPU.get();
    if (!cpu || !cpu->isActiveSkill) return;
    if (auto* skills = CharacterSkillManager::s_Instance())
        skills->UseSkill(cpu->GetSkillRandom(), false);
    else
        engine::Log::Warning("StateSkillSpecial: no CharacterSkillManager in the scene, skill skipped");
    // Cleared even without a manager, so the offer is dropped and the warning does not repeat on
    // every late pass.
    cpu->isActiveSkill = false;
}
