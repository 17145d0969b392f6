/*
 * Helpers shared by conditions and states; with no game controller both match queries answer
 * false.
 */
#include "game/cpu/CpuCommon.h"

#include "engine/core/Log.h"
#include "game/match/GameController.h"

namespace cpu {

// The caller owns the flag, and the fixed false result lets it return this call directly.
bool WarnOnce(bool& warned, std::string_view text) {
    if (!warned) engine::Log::Warning(text);
    warned = true;
    return false;
}

bool MatchRunning() {
    auto* gc = GameController::s_Instance();
    return gc && gc->gameState == GameState::Start;
}

bool WaitingNewSet() {
    auto* gc = GameController::s_Instance();
    return gc && gc->isWaitNewSet;
}

}  // namespace cpu
