#pragma once
#include <string_view>

#include "engine/core/Math.h"

class GameController;

namespace cpu {

// Logs a missing reference the first time a condition or state meets it; answers false.
bool WarnOnce(bool& warned, std::string_view text);

inline float Distance(engine::Vec3 a, engine::Vec3 b) {
    return (a - b).Magnitude();
}

// The match is running (game state Start).
bool MatchRunning();
// A kick-off sequence after a goal is running.
bool WaitingNewSet();

}  // namespace cpu
