/*
 * Compares ball and shoe positions; a missing reference is logged once and counts as out of reach.
 */
#include "game/cpu/ConditionKick.h"

#include "game/cpu/CpuCommon.h"

bool ConditionKick::Check() {
    auto* b = ball.get();
    auto* s = shoe.get();
    if (!b || !s) return cpu::WarnOnce(m_Warned, "ConditionKick: ball or shoe missing");
    return cpu::Distance(b->transform().position(), s->transform().position()) <= DISTANCE_BALL_SHOE;
}
