/*
 * Steers the CPU to a point beside the ball on each physics step. Enable restores full speed and
 * marks the state running; each step then picks an offset, moves, sets the speed for the next step
 * and chooses the run animation by direction.
 */
#include "game/cpu/StateChaseBall.h"

#include "game/cpu/CpuCommon.h"
#include "game/match/CharacterControl.h"
#include "game/match/Movement.h"

using FSMTemplate::StateProcess;

void StateChaseBall::Enable() {
    if (process != StateProcess::Enable) return;
    if (auto* m = movement.get()) m->MoveSpeed = speed;
    process = StateProcess::Running;
}

void StateChaseBall::RunFixedUpdate() {
    if (process != StateProcess::Running || !cpu::MatchRunning()) return;
    if (type != FSMTemplate::StateType::FixedUpdate || cpu::WaitingNewSet()) return;
    auto* self = character.get();
    auto* m = movement.get();
    auto* b = ball.get();
    auto* me = cpu.get();
    if (!self || !m || !b || !me) return;
    // Miniature takes precedence if both skill flags are set.
    const auto& table = self->isProgressSkillMiniature ? extraPosXOnSkillMiniature
                        : self->isProgressSkillGrant   ? extraPosXOnSkillGrant
                                                       : extraPosX;
    const int side = field == EnumsManager::FieldPlay::Left ? 0 : 1;
    const engine::Vec3 pos = me->transform().position();
    // On Right, a ball at x = 2 gives a normal target of 2.75. The CPU's own y and z are kept, so
    // the distance below is the x gap alone.
    const engine::Vec3 target{b->transform().position().x + table[side], pos.y, pos.z};
    m->MoveToPosition(target);
    // Ease in near the target; the new speed applies from the next step.
    m->MoveSpeed = cpu::Distance(pos, target) <= SLOW_RADIUS ? SLOW_SPEED : speed;
    if (target.x > pos.x)
        self->RunAnimMove(TypeAnimCharacter::RunUp, TypeAnimCharacter::RunDown);
    else if (target.x < pos.x)
        self->RunAnimMove(TypeAnimCharacter::RunDown, TypeAnimCharacter::RunUp);
}

void StateChaseBall::Disable() {
    process = StateProcess::Disable;
}
