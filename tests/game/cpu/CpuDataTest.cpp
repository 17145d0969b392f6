/*
 * Checks the generated CPU difficulty table, level by level, against values written out by hand,
 * and that generating it twice does not make it grow.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/cpu/CpuData.h"

namespace {

using S = TypeSkill;

TEST(CpuDataTest, GeneratedTableIsExactlyTheDifficultyTable) {
    struct Row {
        float speed, jump, interval;
        std::vector<TypeSkill> skills;
    };
    const std::vector<TypeSkill> all = {S::SkillShoot,      S::SkillMiniatureOpps, S::SkillGoalLarge,
                                        S::SkillFreezeOpps, S::SkillGiantPlayer,   S::SkillGoalSmall};
    // Jumps are the float sums of 0.7f step by step, a few ulps under the decimal from level 3.
    const std::vector<Row> rows = {
        {4.f, 10.f, 20, {S::SkillShoot, S::SkillMiniatureOpps}},
        {4.5f, 10.6999998f, 19, {S::SkillGoalLarge, S::SkillFreezeOpps}},
        {5.f, 11.3999996f, 18, {S::SkillGiantPlayer, S::SkillGoalSmall}},
        {5.5f,
         12.0999994f,
         17,
         {S::SkillShoot, S::SkillMiniatureOpps, S::SkillGoalLarge, S::SkillFreezeOpps}},
        {6.f,
         12.7999992f,
         16,
         {S::SkillGiantPlayer, S::SkillGoalSmall, S::SkillShoot, S::SkillMiniatureOpps}},
        {6.5f,
         13.499999f,
         15,
         {S::SkillGoalLarge, S::SkillFreezeOpps, S::SkillGiantPlayer, S::SkillGoalSmall}},
        {7.f, 14.1999989f, 14, all},
        {7.5f, 14.8999987f, 13, all},
        {8.f, 15.5999985f, 12, all},
    };
    CpuData data;
    data.GenData();
    // Must hold before the loop, which indexes both tables by level.
    ASSERT_EQ(data.property.size(), rows.size());
    for (size_t level = 0; level < rows.size(); ++level) {
        const CpuProperty& p = data.property[level];
        EXPECT_EQ(p.moveSpeed, rows[level].speed) << level;
        // Exact on purpose: computing 10 + 0.7 * level in one go may round differently and fail
        // here, while the next check allows for that rounding.
        EXPECT_EQ(p.jumpForce, rows[level].jump) << level;
        EXPECT_NEAR(p.jumpForce, 10.0 + 0.7 * level, 1e-5) << level;
        EXPECT_EQ(p.timeDistanceSkillSpecial, rows[level].interval) << level;
        // Compares order as well as content.
        EXPECT_EQ(p.listTypeSkillUse, rows[level].skills) << level;
        for (TypeSkill s : p.listTypeSkillUse) {
            EXPECT_NE(s, S::SkillExtraTime);
            EXPECT_NE(s, S::SkillFreezeBall);
        }
    }
    // Generating again gives the same table, not a longer one.
    data.GenData();
    EXPECT_EQ(data.property.size(), rows.size());
    EXPECT_EQ(data.property[0].listTypeSkillUse.size(), 2u);
}

}  // namespace
