/*
 * Builds the difficulty table row by row, carrying speed, jump, interval and a position in the
 * skill pool from one level to the next.
 */
#include "game/cpu/CpuData.h"

void CpuData::GenData() {
    const std::vector<TypeSkill> pool = {TypeSkill::SkillShoot,       TypeSkill::SkillMiniatureOpps,
                                         TypeSkill::SkillGoalLarge,   TypeSkill::SkillFreezeOpps,
                                         TypeSkill::SkillGiantPlayer, TypeSkill::SkillGoalSmall};
    // Replaces any old rows, so a second call does not append skills to existing lists.
    property.assign(LEVEL_COUNT, CpuProperty{});
    // Stepped as floats on purpose: the shipped values are these float sums (10.6999998, ...).
    float speed = 4.f, jump = 10.f, interval = 20.f;
    // Carried across levels: levels 0 to 2 take pool entries 0-1, 2-3 and 4-5, level 3 takes 0-3,
    // and level 4 wraps round to 4, 5, 0, 1.
    size_t cursor = 0;
    for (int level = 0; level < LEVEL_COUNT; ++level) {
        CpuProperty& p = property[level];
        p.moveSpeed = speed;
        p.jumpForce = jump;
        p.timeDistanceSkillSpecial = interval;
        if (level >= 6) {
            p.listTypeSkillUse = pool;
        } else {
            const int count = level < 3 ? 2 : 4;
            for (int i = 0; i < count; ++i) {
                p.listTypeSkillUse.push_back(pool[cursor]);
                cursor = (cursor + 1) % pool.size();
            }
        }
        speed += 0.5f;
        jump += 0.7f;
        interval -= 1.f;
    }
}

CpuData CpuData::Generated() {
    CpuData data;
    data.GenData();
    return data;
}
