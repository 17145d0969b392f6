/*
 * Checks the ball at each physics step and, once it is outside bounds, returns it to the start
 * spot without speed or spin.
 */
#include "game/match/BallRescue.h"

#include "engine/core/Log.h"
#include "game/match/BallController.h"

void BallRescue::OnFixedUpdate() {
    BallController* b = ball.get();
    if (!b || !b->rb) return;
    engine::Vec2 p = b->rb->position();
    if (bounds.Contains(p)) return;
    engine::Log::Warning("ball left the pitch at (" + std::to_string(p.x) + ", " + std::to_string(p.y) +
                         "): back to the kick-off spot");
    b->rb->SetPosition(b->ballStartingPosition.xy());
    b->ResetVelocityAndAngular();
    // Waking lets the ball drop at once; during a kick-off hold, BallController puts it back to
    // sleep.
    b->rb->WakeUp();
}
