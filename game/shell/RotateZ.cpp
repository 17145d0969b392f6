/*
 * Takes speed times frame time off the z angle each frame: at speed 90 and rotateRight 1, half a
 * second subtracts 45 degrees.
 */
#include "game/shell/RotateZ.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

void RotateZ::OnEnable() {
    if (randomDirect) rotateRight = engine::Random::Value() > 0.5f ? -1 : 1;
}

void RotateZ::OnUpdate() {
    engine::Vec3 e = transform().localEulerAngles();
    e.z -= engine::Time::deltaTime * speed * static_cast<float>(rotateRight);
    transform().SetLocalEulerAngles(e);
}
