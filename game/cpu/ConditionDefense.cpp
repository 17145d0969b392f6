/*
 * Tests whether ball and player lie about equally far from x = 0, within DISTANCE_BALL_PLAYER,
 * whichever side each is on.
 */
#include "game/cpu/ConditionDefense.h"

#include <cmath>

#include "game/cpu/CpuCommon.h"

bool ConditionDefense::Check() {
    auto* b = ball.get();
    auto* p = player.get();
    if (!b || !p) return cpu::WarnOnce(m_Warned, "ConditionDefense: ball or player missing");
    const float ballX = b->transform().position().x, playerX = p->transform().position().x;
    return std::fabs(std::fabs(ballX) - std::fabs(playerX)) <= DISTANCE_BALL_PLAYER;
}
