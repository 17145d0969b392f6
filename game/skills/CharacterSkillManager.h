#pragma once
#include <vector>

#include "engine/core/Engine.h"
#include "game/common/Enums.h"
#include "game/common/Singleton.h"

class BallController;
class CharacterControl;
class GoalPos;

// Carries out a skill for its user: the human (isMySkill) or the CPU. For now it only reports the
// skill; the effects come with the skills themselves.
class CharacterSkillManager : public Singleton<CharacterSkillManager> {
  public:
    engine::Ref<CharacterControl> player;
    engine::Ref<CharacterControl> cpu;
    std::vector<engine::Ref<GoalPos>> goalHolder;
    engine::Ref<BallController> ball;

    virtual void UseSkill(TypeSkill typeSkill, bool isMySkill);
};
