/*
 * Turns movement requests into velocities and impulses on the rigid body. Runs replace only the
 * horizontal speed and keep the vertical one, so a character can steer while it rises or falls.
 * Jumps, moves to a position and timed runs are refused while the owner is frozen by a skill;
 * MoveLeft and MoveRight make no such check, so their callers must.
 */
#include "game/match/Movement.h"

#include "engine/core/Log.h"
#include "game/match/CharacterControl.h"

using engine::Vec2;

void Movement::OnCreate() {
    if (!myRigidbody) myRigidbody = GetComponent<engine::RigidBody2D>();
    if (!characterControl) characterControl = GetComponent<CharacterControl>();
}

bool Movement::OwnerFrozen() const {
    return characterControl && characterControl->isProgressSkillFreeze;
}

void Movement::MoveLeft() {
    if (auto* rb = myRigidbody.get()) rb->SetVelocity({-MoveSpeed, rb->velocity().y});
}

void Movement::MoveRight() {
    if (auto* rb = myRigidbody.get()) rb->SetVelocity({MoveSpeed, rb->velocity().y});
}

void Movement::Jump() {
    if (OwnerFrozen() || !isCanJump || reachBorder) return;
    if (auto* rb = myRigidbody.get()) rb->SetVelocity({0, JumpForce});
    // Spent on takeoff, and nothing in this class gives it back: whoever detects the landing must
    // set it.
    isCanJump = false;
    if (characterControl)
        if (engine::GameObject* fx = characterControl->objEffectJump.get(); fx && !fx->activeSelf())
            fx->SetActive(true);
}

void Movement::MoveToPosition(engine::Vec3 target) {
    if (OwnerFrozen()) return;
    auto* rb = myRigidbody.get();
    if (!rb) return;
    // The direction is normalized with its height included, so a target 3 across and 4 up gives
    // dir.x = 0.6 and a run at 0.6 of MoveSpeed.
    Vec2 dir = (target.xy() - rb->position()).Normalized();
    rb->SetVelocity({dir.x * MoveSpeed, rb->velocity().y});
}

void Movement::DoCoroutineMove(int dir, float moveTime) {
    if (OwnerFrozen()) return;
    if (dir != 1 && dir != 2) {
        engine::Log::Warning("unidentify direction");
        return;
    }
    StartTask(RunFor(dir, moveTime));
}

engine::FrameTask Movement::RunFor(int dir, float moveTime) {
    // Counts one physics step per frame, as the run was tuned that way.
    float elapsed = 0;
    while (true) {
        // Tested before the step is added: a moveTime of 0.05 with 0.02 steps runs at 0, 0.02 and
        // 0.04, three frames in all. The last velocity is left on the body.
        bool running = elapsed < moveTime;
        elapsed += engine::Time::fixedDeltaTime;
        if (!running || OwnerFrozen()) co_return;  // a freeze stops a run under way
        if (auto* rb = myRigidbody.get())
            rb->SetVelocity({dir == 1 ? -MoveSpeed : MoveSpeed, rb->velocity().y});
        co_await engine::NextFrame{};
    }
}

void Movement::PushOut(EnumsManager::FieldPlay field) {
    auto* rb = myRigidbody.get();
    if (!rb) return;
    if (field == EnumsManager::FieldPlay::Right)
        rb->AddImpulse({-3, 0});
    else if (field == EnumsManager::FieldPlay::Left)
        rb->AddImpulse({3, 0});
}

void Movement::DecreaseVelocity() {
    if (auto* rb = myRigidbody.get()) rb->SetVelocity({0, -JumpForce});
}
