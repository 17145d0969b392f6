/*
 * Runs to a border x chosen by side, then latches. Entry clears the latch, and once it is set
 * later steps return before steering.
 */
#include "game/cpu/StateDeFense.h"

#include "game/cpu/CpuCommon.h"
#include "game/match/Movement.h"

using FSMTemplate::StateProcess;

void StateDeFense::Enable() {
    if (process != StateProcess::Enable) return;
    if (auto* m = movement.get()) m->MoveSpeed = speed;
    m_IsDefense = false;
    SetBorder();
    process = StateProcess::Running;
}

void StateDeFense::SetBorder() {
    m_FieldBorder = cpuField == EnumsManager::FieldPlay::Right ? BORDER_RIGHT : BORDER_LEFT;
}

void StateDeFense::RunFixedUpdate() {
    if (process != StateProcess::Running || !cpu::MatchRunning() || m_IsDefense) return;
    auto* m = movement.get();
    auto* me = cpu.get();
    if (!m || !me) return;
    const engine::Vec3 pos = me->transform().position();
    const engine::Vec3 target{m_FieldBorder, pos.y, pos.z};
    m->MoveToPosition(target);
    // Uses the position read before this step's move: on Right, x = 8.95 is 0.05 from the border
    // and settles.
    if (cpu::Distance(pos, target) <= SETTLE_RADIUS) m_IsDefense = true;
}

void StateDeFense::Disable() {
    process = StateProcess::Disable;
}
