#pragma once
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "game/common/GameConfig.h"

// One side of a versus match: its head and shoe (catalogue indices) and up to three skills, in
// the order they were picked.
struct VersusSide {
    int head = -1;
    int shoe = -1;
    std::vector<int> skills;
    bool operator==(const VersusSide&) const = default;
};
PITCHSIDE_JSON_RECORD(VersusSide, head, shoe, skills)

// What the two players of a versus match picked on its set-up panel, stored under "VersusSetup".
// Kept apart from the collection's selection and the single player's "SkillChoosed", which a
// versus match never changes.
struct VersusSetup {
    VersusSide left;
    VersusSide right;
    bool operator==(const VersusSetup&) const = default;

    // The right side is the seat the CPU takes in a match against it, and a second player need not
    // own anything: it may also wear what the CPU wears (the first heads and shoes of the
    // catalogues), so that two players on a fresh install do not look alike.
    static constexpr int RIGHT_GUEST_HEADS = GameConfig::AMOUNT_CHARACTER;
    static constexpr int RIGHT_GUEST_SHOES = GameConfig::AMOUNT_SHOES;

    // The left side wears the player's selected head and shoe, the right side the next head it
    // may wear after the left's; each side takes the first owned skill.
    static VersusSetup Defaults();
    // A stored text. Missing or unreadable: the defaults; a bad member (an index outside its
    // catalogue, an unknown or repeated skill, more than three): that member's default. Each is
    // logged. With `owned`, an item the side may not wear is bad too: the panel offers only
    // what the player owns, while the match takes any item, so that a replay plays the same on a
    // machine that owns less.
    static VersusSetup Parse(const std::string& text, bool owned);
    // The head (shoe) `step` places on from `index`, going round, that a side may wear: one the
    // player owns or, on the right, one of the CPU's; `index` itself when there is no other.
    static int NextHead(int index, int step, bool right);
    static int NextShoe(int index, int step, bool right);
    // The stored choice, read as Parse does.
    static VersusSetup Load(bool owned);
    void Save() const;
    std::string ToJson() const;
};
PITCHSIDE_JSON_RECORD(VersusSetup, left, right)
