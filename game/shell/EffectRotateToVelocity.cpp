/*
 * Turns the object each frame to its body's direction of flight; a velocity of (0, 1) gives 90
 * degrees.
 */
#include "game/shell/EffectRotateToVelocity.h"

#include <cmath>

#include "engine/core/GameObject.h"

void EffectRotateToVelocity::OnUpdate() {
    auto* rb = myRigidbody2D.get();
    if (!rb) return;
    const engine::Vec2 v = rb->velocity();
    angle = std::atan2(v.y, v.x) * 57.29578f;
    transform().SetRotation(angle);
}
