/*
 * Answers whether the ball lies strictly across x = 0 from the CPU's side; a ball exactly on 0
 * fails for either side.
 */
#include "game/cpu/ConditionFreePlay.h"

#include "engine/core/Log.h"

bool ConditionFreePlay::Check() {
    auto* b = ball.get();
    if (!b) {
        engine::Log::Warning("can not find ball");
        return false;
    }
    if (extraFalseCondition && extraFalseCondition->Check()) return false;
    const float x = b->transform().position().x;
    return cpuField == EnumsManager::FieldPlay::Right ? x < MIDDLE : x > MIDDLE;
}
