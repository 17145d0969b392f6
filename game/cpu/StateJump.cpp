#include "game/cpu/StateJump.h"

#include "game/match/Movement.h"

void StateJump::Enable() {
    auto* m = movement.get();
    if (!m) return;
    m->DoCoroutineMove(field == EnumsManager::FieldPlay::Right ? 2 : 1, 0.2f);
    // The movement's own jump: the CPU plays no jump animation or sound.
    m->Jump();
}
