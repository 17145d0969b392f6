#pragma once
#include "game/collection/SkillData.h"
#include "game/collection/SkinBase.h"

extern template class SkinBase<SkillData>;

// The skills, one per TypeSkill, in TypeSkill order: a skill's value is its index.
class SkillManager : public SkinBase<SkillData> {};
