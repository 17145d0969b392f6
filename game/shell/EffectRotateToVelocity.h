#pragma once
#include "engine/physics/RigidBody2D.h"

// Keeps an effect pointing the way a body flies (a spark streak, a flame behind a shot).
class EffectRotateToVelocity : public engine::Component {
  public:
    engine::Ref<engine::RigidBody2D> myRigidbody2D;
    float angle = 0;  // degrees, the last direction of flight

    void OnUpdate() override;
};
