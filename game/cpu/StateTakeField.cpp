/*
 * Follows the ball's x with no offset on each physics step, starting at full speed on entry.
 */
#include "game/cpu/StateTakeField.h"

#include "game/cpu/CpuCommon.h"
#include "game/match/Movement.h"

using FSMTemplate::StateProcess;

void StateTakeField::Enable() {
    if (process != StateProcess::Enable) return;
    if (auto* m = movement.get()) m->MoveSpeed = speed;
    process = StateProcess::Running;
}

void StateTakeField::RunFixedUpdate() {
    if (process != StateProcess::Running || !cpu::MatchRunning()) return;
    if (type != FSMTemplate::StateType::FixedUpdate) return;
    auto* m = movement.get();
    auto* b = ball.get();
    auto* me = cpu.get();
    if (!m || !b || !me) return;
    const engine::Vec3 pos = me->transform().position();
    const engine::Vec3 target{b->transform().position().x, pos.y, pos.z};
    m->MoveToPosition(target);
    // Only x differs between the two points: from x = 3.0 to a ball at 3.2 the gap is 0.2, so the
    // next step uses the slow speed.
    m->MoveSpeed = cpu::Distance(pos, target) <= SLOW_RADIUS ? SLOW_SPEED : speed;
}
