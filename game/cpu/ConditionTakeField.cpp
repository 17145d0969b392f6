/*
 * Runs the cheap tests first, level and then distance, and asks the shared free-play condition
 * last; exactly 3.0 away is still too near.
 */
#include "game/cpu/ConditionTakeField.h"

#include "game/cpu/CpuCommon.h"

bool ConditionTakeField::Check() {
    if (botLevel < 2) return false;
    auto* p = player.get();
    auto* b = ball.get();
    if (!p || !b) return cpu::WarnOnce(m_Warned, "ConditionTakeField: player or ball missing");
    if (cpu::Distance(p->transform().position(), b->transform().position()) <= DISTANCE_BALL_PLAYER)
        return false;
    return freePlayCondition && freePlayCondition->Check();
}
