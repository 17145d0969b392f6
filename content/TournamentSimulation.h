#pragma once
#include <ostream>

#include "content/Simulation.h"

// Plays options.tournaments whole tournaments with no window and no sound, as a player would:
// the bracket's button, the skill choice, the matches on the autopilot, the way back to the
// bracket or the tournament result and its payment, a new tournament for a key, and keys bought
// with coins (or waited for) when none is left. Starts from a new player's store, kept in memory,
// so the player's own progress is untouched and the same seed gives the same output.
int RunTournamentSimulation(const SimulationOptions& options, std::ostream& out);
