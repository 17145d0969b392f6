/*
 * Moves the ball through a match: held asleep at the start spot until play begins, then pushed by
 * ForceToBall and slowed to the speed cap in the physics step. A goal contact reports the score
 * and starts ResetBallPosition, which brings the ball back, holds it again and releases it at the
 * whistle. Two flags steer the rest: m_IsHeldForKickOff makes the physics step undo a wake, and
 * m_IsProgressFreezeBall makes ForceToBall drop pushes. A skill shot lifts the speed cap until a
 * later contact or an ordinary push restores it.
 */
#include "game/match/BallController.h"

#include "game/collection/BallManager.h"
#include "game/collection/DataCommon.h"
#include "game/common/EventDispatcher.h"
#include "game/common/GameConfig.h"
#include "game/match/CharacterControl.h"
#include "game/match/GameController.h"
#include "game/shell/PoolManager.h"
#include "game/shell/SoundManager.h"

using engine::Vec2;
using engine::Vec3;
using Field = EnumsManager::FieldPlay;

namespace {
void PlaySound(SoundType type) {
    if (auto* sm = SoundManager::s_Instance()) sm->PlayOnShoot(type);
}
void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (auto* g = go.get()) g->SetActive(active);
}
}  // namespace

void BallController::OnStart() {
    if (!ballData)
        if (auto* data = DataCommon::s_Instance()) ballData = data->GetSkinByType<BallManager>();
    // The default sprite stays when there is no catalogue, no current item or no picture in it.
    if (auto* catalogue = ballData.get(); catalogue && ball)
        if (auto* item = catalogue->CurrentData(); item && item->Ball()) ball->sprite = item->Ball();
    transform().SetPosition(ballStartingPosition);
    if (auto* body = rb.get()) body->SetPosition(ballStartingPosition.xy());
    StartTask(WaitForKickOff());
    m_IsProgressFreezeBall = false;
}

engine::FrameTask BallController::WaitForKickOff() {
    if (auto* body = rb.get()) body->Sleep();
    m_IsHeldForKickOff = true;
    co_await engine::WaitUntil{[] {
        auto* gc = GameController::s_Instance();
        return gc && gc->gameState == GameState::Start;
    }};
    m_IsHeldForKickOff = false;
    if (auto* body = rb.get()) body->WakeUp();
}

void BallController::OnFixedUpdate() {
    auto* body = rb.get();
    if (body && m_IsHeldForKickOff) {
        // Something woke the held ball, so it is put back and stopped before it can drift from the
        // start spot.
        if (!body->IsSleeping()) HoldAtStart(*body);
        return;
    }
    if (!body || !m_IsAgreeLimitVelocity) return;
    Vec2 v = body->velocity();
    // Keeps the direction and cuts the length: with a cap of 9, a velocity of (12, 9) has length
    // 15 and becomes (7.2, 5.4).
    if (v.Magnitude() > m_BallMaxSpeed) body->SetVelocity(v.Normalized() * m_BallMaxSpeed);
}

void BallController::HoldAtStart(engine::RigidBody2D& body) {
    transform().SetPosition(ballStartingPosition);
    body.SetPosition(ballStartingPosition.xy());
    ResetVelocityAndAngular();
    body.Sleep();
}

void BallController::ForceToBall(Vec2 force, bool isAgreeLimit) {
    // Returns before the cap flag is touched, so a push on a frozen ball changes nothing at all.
    if (m_IsProgressFreezeBall) return;
    m_IsAgreeLimitVelocity = isAgreeLimit;
    if (auto* body = rb.get()) body->AddForce(force);
}

void BallController::ResetVelocityAndAngular() {
    if (auto* body = rb.get()) {
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
    }
}

void BallController::ResetVelocity() {
    if (auto* body = rb.get()) body->SetVelocity({0, 0});
}

void BallController::ShowHitEffect(const engine::Contact2D& contact) {
    if (auto* pool = PoolManager::Instance.get()) {
        Vec2 p = contact.points.empty() ? transform().position().xy() : contact.points.front();
        pool->GetFreeObject(PoolObjectType::EffectBallHitOther, Vec3(p));
    }
}

void BallController::OnContactBegin(const engine::Contact2D& contact) {
    auto* gc = GameController::s_Instance();
    if (contact.otherName == GameConfig::TOP_GOAL_LEFT) {
        ForceToBall(GameConfig::ForceBallValue::FORCE_GOAL_LEFT);
        ShowHitEffect(contact);
    }
    if (contact.otherName == GameConfig::TOP_GOAL_RIGHT) {
        ForceToBall(GameConfig::ForceBallValue::FORCE_GOAL_RIGHT);
        ShowHitEffect(contact);
    }
    if (contact.otherTag == GameConfig::FIELD_TAG) {
        PlaySound(SoundType::BallHitGround);
        ShowHitEffect(contact);
    }
    bool leftGoal = contact.otherName == GameConfig::GOAL_LEFT;
    bool rightGoal = contact.otherName == GameConfig::GOAL_RIGHT;
    // While checkGoal is set, a touch of the goal skips this block and counts as a plain hit, so
    // it neither scores nor starts another reset.
    if ((leftGoal || rightGoal) && gc && !gc->checkGoal) {
        // Once the result is decided, goals no longer count.
        if (!gc->State().CountsGoals()) return;
        // The handle is kept so that OnDestroy can stop the sequence while it is waiting.
        m_LastKickOff = StartTask(ResetBallPosition(m_WaitTime));
        // The left goal mouth is the right side's goal.
        gc->ScoreGoal(leftGoal ? MatchState::RIGHT : MatchState::LEFT);
        gc->ShakeGoal(leftGoal ? Field::Left : Field::Right);
        // The ball stops in the goal now, but goes back to the start spot after the first wait in
        // ResetBallPosition, which also turns the trail on again.
        ResetVelocityAndAngular();
        if (auto* trail = trailRenderer.get()) trail->emitting = false;
    }
    PlaySound(SoundType::BallHit1);
    if (contact.otherTag == GameConfig::FIELD_TAG) return;
    // A skill shot ends at the first touch of something that does not carry the shooter's tag. The
    // ground does not end it, because field contacts have returned above.
    if (auto* shooter = m_CharacterActiveSkillShoot.get();
        shooter && contact.otherTag != shooter->gameObject().tag) {
        m_IsAgreeLimitVelocity = true;
        SetActive(effectShootSkill, false);
    }
}

// Waits twice for waitTime: with 2 s, the ball returns 2 s after the goal and the whistle blows at
// 4 s. WaitNewSet is posted at both ends of the sequence, and SetPlayerPosition between them sends
// the characters back to their places.
engine::FrameTask BallController::ResetBallPosition(float waitTime) {
    EventDispatcher::Instance().PostEvent(EventID::WaitNewSet);
    co_await engine::WaitForSeconds{waitTime};
    if (auto* trail = trailRenderer.get()) {
        trail->Clear();
        trail->emitting = true;
    }
    transform().SetPosition(ballStartingPosition);
    if (auto* body = rb.get()) body->SetPosition(ballStartingPosition.xy());
    ResetVelocityAndAngular();
    SetActive(effectShootSkill, false);
    // Sleep follows the move and the velocity reset, and the held flag then lets OnFixedUpdate put
    // the ball back if something wakes it.
    if (auto* body = rb.get()) body->Sleep();
    m_IsHeldForKickOff = true;
    EventDispatcher::Instance().PostEvent(EventID::SetPlayerPosition);
    co_await engine::WaitForSeconds{waitTime};
    PlaySound(SoundType::StartWistle);
    m_IsHeldForKickOff = false;
    if (auto* body = rb.get()) body->WakeUp();
    // Clears what a freeze skill may have left behind, or the new set could start with a ball that
    // has no collider and ignores pushes.
    if (auto* col = colliderBall.get()) col->SetEnabled(true);
    SetActive(effectFreezeBall, false);
    m_IsProgressFreezeBall = false;
    if (auto* gc = GameController::s_Instance()) gc->EndKickOff();
    EventDispatcher::Instance().PostEvent(EventID::WaitNewSet);
}

void BallController::OnDestroy() {
    StopTask(m_LastKickOff);
}

// Launches the ball from rest along half the way to a point heightShootSkill above the goal
// position, raised by 1. From (-3, -2) to a goal at (8, -2) with height 1.5, the aim is (8, -0.5),
// the midpoint (2.5, -1.25) and the direction (5.5, 1.75).
void BallController::ActionSkillShootBall(CharacterControl* character) {
    if (!character) return;
    ResetVelocity();
    auto* gc = GameController::s_Instance();
    Vec3 goal = gc ? gc->GetPositionGoalOpps(character->property.field) : Vec3{};
    Vec2 aim{goal.x, goal.y + heightShootSkill};
    Vec2 pos = rb ? rb->position() : transform().position().xy();
    Vec2 mid = (aim + pos) * 0.5f;
    Vec2 d = Vec2{mid.x, mid.y + 1} - pos;
    // Close to the goal the half-way step is short, so the sideways part is widened to 5: 2
    // becomes 5 and -2 becomes -5. Exactly 0 stays 0.
    if (d.x > 0 && d.x < 5) d.x = 5;
    if (d.x < 0 && d.x > -5) d.x = -5;
    // Passing false lifts the speed cap, which would otherwise cut the shot at the next physics
    // step.
    ForceToBall(d * GameConfig::ForceBallValue::FORCE_SKILL_SHOOT, false);
    SetActive(effectShootSkill, true);
    m_CharacterActiveSkillShoot = character;
}

void BallController::ActionSkillFreezeBall(bool isActive) {
    m_IsProgressFreezeBall = isActive;
    if (isActive) {
        // Freezing also ends the look of a skill shot, so the two ball effects do not show
        // together.
        SetActive(effectShootSkill, false);
        if (auto* col = colliderBall.get()) col->SetEnabled(false);
        if (auto* body = rb.get()) body->Sleep();
        SetActive(effectFreezeBall, true);
    } else {
        if (auto* col = colliderBall.get()) col->SetEnabled(true);
        if (auto* body = rb.get()) body->WakeUp();
        SetActive(effectFreezeBall, false);
        if (auto* pool = PoolManager::Instance.get())
            pool->GetFreeObject(PoolObjectType::EffectSkillIceEnd, transform().position());
    }
}
