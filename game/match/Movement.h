#pragma once
#include "engine/core/Engine.h"
#include "engine/physics/RigidBody2D.h"
#include "game/common/Enums.h"

class CharacterControl;

// Drives a character's rigid body: running, jumping, timed runs and the bump off the opponent.
class Movement : public engine::Component {
  public:
    bool isCanJump = true;
    bool reachBorder = false;
    engine::Ref<engine::RigidBody2D> myRigidbody;
    engine::Ref<CharacterControl> characterControl;
    float JumpForce = 0;
    float MoveSpeed = 0;

    void OnCreate() override;

    void MoveLeft();
    void MoveRight();
    void Jump();
    void MoveToPosition(engine::Vec3 target);
    // dir 1 runs left, 2 runs right, for moveTime seconds counted in physics steps.
    void DoCoroutineMove(int dir, float moveTime);
    void PushOut(EnumsManager::FieldPlay field);
    void DecreaseVelocity();

  private:
    bool OwnerFrozen() const;
    engine::FrameTask RunFor(int dir, float moveTime);
};
