#pragma once
#include <vector>

#include "engine/json/Json.h"

// The skills chosen for the next match, in the order they were picked (skill ids, which are also
// catalogue indices), at most three; stored under "SkillChoosed".
struct ListSkillChoosed {
    std::vector<int> listSkillChoosed;
    bool operator==(const ListSkillChoosed&) const = default;
};
PITCHSIDE_JSON_RECORD(ListSkillChoosed, listSkillChoosed)
