#include "game/cpu/ConditionJump.h"

#include "game/cpu/CpuCommon.h"

bool ConditionJump::Check() {
    auto* h = head.get();
    auto* b = ball.get();
    if (!h || !b) return cpu::WarnOnce(m_Warned, "ConditionJump: head or ball missing");
    const engine::Vec3 headPos = h->transform().position(), ballPos = b->transform().position();
    if (cpu::Distance(headPos, ballPos) > CHECK_JUMP_RADIUS) return false;
    // The same +0.2 on both sides, so the left-side test is not a mirror of the right one.
    const bool inFront =
        field == EnumsManager::FieldPlay::Right ? ballPos.x < headPos.x + 0.2f : ballPos.x > headPos.x + 0.2f;
    return inFront && ballPos.y > 0;
}
