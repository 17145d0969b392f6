#pragma once
#include <vector>

#include "engine/json/Json.h"

// The skills chosen for the next match, in the order they were chosen (at most three TypeSkill
// values). Stored under "SkillChoosed"; the match shows its skill buttons in this order.
struct ListSkillChoosed {
    std::vector<int> listSkillChoosed;
    bool operator==(const ListSkillChoosed&) const = default;
};
PITCHSIDE_JSON_RECORD(ListSkillChoosed, listSkillChoosed)
