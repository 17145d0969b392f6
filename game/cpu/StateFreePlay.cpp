/*
 * Adds up physics time while the match runs and starts a short random move whenever the total
 * passes one second.
 */
#include "game/cpu/StateFreePlay.h"

#include "engine/core/Random.h"
#include "game/cpu/CpuCommon.h"
#include "game/match/Movement.h"

using FSMTemplate::StateProcess;

void StateFreePlay::Enable() {
    if (process != StateProcess::Enable) return;
    if (auto* m = movement.get()) m->MoveSpeed = speed;
    process = StateProcess::Running;
}

void StateFreePlay::RunFixedUpdate() {
    if (process != StateProcess::Running || !cpu::MatchRunning()) return;
    m_FreePlayCounter += engine::Time::fixedDeltaTime;
    if (m_FreePlayCounter <= 1.f) return;
    m_FreePlayCounter = 0;
    // Relies on an exclusive upper bound, giving 1 or 2, the same direction codes StateJump passes
    // to the movement.
    const int dir = engine::Random::Range(1, 3);
    if (auto* m = movement.get()) m->DoCoroutineMove(dir, 0.5f);
}

void StateFreePlay::Disable() {
    process = StateProcess::Disable;
}
