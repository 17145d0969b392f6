#pragma once
#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include "game/match/Autopilot.h"

struct SimulationOptions {
    int matches = 1;
    uint64_t seed = 1;
    std::optional<int> level;  // CPU level 0..8; the stored one when absent
    bool json = false;
    std::optional<std::vector<int>> skills;        // the autopilot's skills; the stored choice when absent
    PilotStrength pilot = PilotStrength::Default;  // how well the autopilot plays
    float maxMatchSeconds = 600;                   // game time; a match still running then is stopped
    // Whole tournaments instead of single matches (RunTournamentSimulation).
    std::optional<int> tournaments;
};

// A goal this soon after a kick-off whistle came straight from the kick-off.
constexpr double KICKOFF_GOAL_SECONDS = 3.0;

// Plays whole matches with no window and no sound, through the real scenes and the player's real
// preference store, the human side on the autopilot. Same seed, same output.
int RunSimulation(const SimulationOptions& options, std::ostream& out);
