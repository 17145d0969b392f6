#pragma once
#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/common/Enums.h"
#include "game/common/Singleton.h"

class BallManager;
class CharacterControl;

// The ball: every push the game gives it goes through here; it caps the speed, detects goals,
// reports them to the match controller and runs the kick-off sequence after each goal.
class BallController : public Singleton<BallController> {
  public:
    float m_BallMaxSpeed = 9;
    engine::Vec3 ballStartingPosition{0, 3, 0};
    engine::Ref<engine::RigidBody2D> rb;
    engine::Ref<engine::SpriteRenderer> ball;
    engine::Ref<engine::TrailRenderer> trailRenderer;
    engine::Ref<engine::Collider2D> colliderBall;
    engine::Ref<engine::GameObject> effectShootSkill;
    engine::Ref<engine::GameObject> effectFreezeBall;
    engine::Ref<BallManager> ballData;
    float m_WaitTime = 2;
    bool m_IsAgreeLimitVelocity = true;
    engine::Ref<CharacterControl> m_CharacterActiveSkillShoot;
    bool m_IsProgressFreezeBall = false;
    // Asleep at the start spot until the whistle: a stray wake (a contact ending nearby, the
    // ball-freeze release) must not drop the ball early.
    bool m_IsHeldForKickOff = false;
    float heightShootSkill = 1.5f;

    void OnStart() override;
    void OnFixedUpdate() override;
    void OnContactBegin(const engine::Contact2D& contact) override;
    void OnDestroy() override;

    void ForceToBall(engine::Vec2 force, bool isAgreeLimit = true);
    void ResetVelocityAndAngular();
    void ResetVelocity();
    void ActionSkillShootBall(CharacterControl* character);
    void ActionSkillFreezeBall(bool isActive);
    engine::FrameTask ResetBallPosition(float waitTime);

  private:
    void HoldAtStart(engine::RigidBody2D& body);
    engine::FrameTask WaitForKickOff();
    engine::TaskHandle m_LastKickOff;
    void ShowHitEffect(const engine::Contact2D& contact);
};
