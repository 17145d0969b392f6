#include "game/skills/CharacterSkillManager.h"

#include <string>

#include "engine/core/Log.h"

void CharacterSkillManager::UseSkill(TypeSkill typeSkill, bool isMySkill) {
    engine::Log::Info("UseSkill " + std::to_string(static_cast<int>(typeSkill)) +
                      (isMySkill ? " by player" : " by cpu"));
}
