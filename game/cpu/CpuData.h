#pragma once
#include <vector>

#include "game/common/Enums.h"

// One CPU difficulty level.
struct CpuProperty {
    float moveSpeed = 0;
    float jumpForce = 0;
    float timeDistanceSkillSpecial = 3;  // seconds between skill chances
    std::vector<TypeSkill> listTypeSkillUse;
};

// The CPU difficulty table, indexed by level 0..8.
class CpuData {
  public:
    static constexpr int LEVEL_COUNT = 9;

    std::vector<CpuProperty> property;

    // Fills the table: speed, jump and skill interval step per level; the skills rotate through a
    // fixed pool, two per level, then four, then all of them.
    void GenData();
    // A generated table, for scene data.
    static CpuData Generated();
};
