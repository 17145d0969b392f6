#include "game/match/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RigidBody2D.h"
#include "game/match/BallController.h"
#include "game/match/GameController.h"
#include "game/match/GamePlayUI.h"
#include "game/match/InputControl.h"
#include "game/match/MatchReplay.h"
#include "game/match/PlayerControl.h"
#include "game/skills/ButtonUseSkill.h"

using engine::Vec2;

void Autopilot::OnStart() {
    m_Input = GetComponent<InputControl>();
    m_Player = GetComponent<PlayerControl>();
    if (auto* replay = MatchReplay::s_Instance()) m_Random.Seed(replay->seed() ^ 0xa070'7170'7ull);
}

void Autopilot::Use(PilotStrength strength) {
    current = strengths[static_cast<int>(strength)];
    m_Seen.clear();
}

void Autopilot::SeenBall(Vec2 pos, Vec2 vel, Vec2& seenPos, Vec2& seenVel) {
    seenPos = pos;
    seenVel = vel;
    if (current.reactionDelay <= 0) return;
    const double now = engine::Time::time;
    m_Seen.push_back({now, pos, vel});
    while (m_Seen.size() > 1 && m_Seen[1].t <= now - current.reactionDelay) m_Seen.pop_front();
    seenPos = m_Seen.front().pos;
    seenVel = m_Seen.front().vel;
}

Vec2 Autopilot::FallingBall(Vec2 pos, Vec2 vel, float gravityScale, float damping, float floorY,
                            float ahead) {
    // Step it the way the physics does, until it comes down to floorY or the look-ahead runs out.
    const float h = engine::Time::fixedDeltaTime > 0 ? engine::Time::fixedDeltaTime : 0.02f;
    const Vec2 g = engine::Physics2D::gravity() * gravityScale;
    const float drag = 1.f / (1.f + h * std::max(0.f, damping));
    for (float t = 0; t < ahead; t += h) {
        vel = (vel + g * h) * drag;
        const Vec2 next = pos + vel * h;
        if (next.y <= floorY && vel.y < 0) {
            // Where it crosses the floor between the two steps.
            const float f = (pos.y - floorY) / std::max(1e-6f, pos.y - next.y);
            return pos + (next - pos) * std::clamp(f, 0.f, 1.f);
        }
        pos = next;
    }
    return pos;
}

void Autopilot::OnDisable() {
    Hold(false, false, false);
}

void Autopilot::Hold(bool left, bool right, bool jump) {
    InputControl* in = m_Input.get();
    if (!in) return;
    if (left != m_Left) left ? in->HandlePointerLeftDown() : in->HandlePointerLeftUp();
    if (right != m_Right) right ? in->HandlePointerRightDown() : in->HandlePointerRightUp();
    if (jump != m_Jump) jump ? in->HandlePointerJumpDown() : in->handlePointerJumpUp();
    m_Left = left && !right;
    m_Right = right;
    m_Jump = jump;
}

void Autopilot::OnUpdate() {
    auto* gc = GameController::s_Instance();
    auto* ball = BallController::s_Instance();
    PlayerControl* me = m_Player.get();
    if (!gc || !ball || !ball->rb || !me || gc->gameState != GameState::Start) {
        Hold(false, false, false);
        return;
    }
    const float dt = engine::Time::deltaTime;
    UseSkills(dt);
    m_KickCooldown -= dt;
    m_ThinkTimer -= dt;
    // A person re-reads the play a few times a second, not every frame.
    if (m_ThinkTimer <= 0) {
        m_ThinkTimer = m_Random.Range(0.08f, 0.25f) * (1.6f - current.reactivity);
        m_TargetOffset = m_Random.Range(0.55f, 1.1f);
        // No extra draw without an aim error, so the default pilot plays as it always has.
        if (current.aimError > 0) m_AimOffset = m_Random.Range(-current.aimError, current.aimError);
    }

    auto* body = me->GetComponent<engine::RigidBody2D>();
    Vec2 pos = body ? body->position() : me->transform().position().xy();
    Vec2 b, bv;
    SeenBall(ball->rb->position(), ball->rb->velocity(), b, bv);
    const float attack = me->property.field == EnumsManager::FieldPlay::Left ? 1.f : -1.f;

    // Aim for a spot just behind where the ball is going, on our own goal's side of it.
    const float lead = 0.18f + 0.2f * current.reactivity;
    float aheadX = b.x + bv.x * lead;
    // A better player reads where a falling ball comes down, not just where it is heading.
    if (current.anticipation > 0)
        aheadX = FallingBall(b, bv, ball->rb->gravityScale(), ball->rb->linearDamping(), pos.y - 0.8f,
                             current.anticipation)
                     .x;
    float behind = (b.x - pos.x) * attack;  // > 0: the ball is in front of us
    float targetX = aheadX - attack * m_TargetOffset + m_AimOffset;
    const bool ballBehind = behind < -0.3f;
    if (ballBehind) targetX = aheadX - attack * (m_TargetOffset + 0.8f) + m_AimOffset;  // get back round it
    // A ball racing at our goal: drop back between it and the goal first.
    const bool danger = bv.x * attack < -3.f && (b.x * attack) < 0;
    if (danger && !ballBehind) targetX = std::min(targetX * attack, (b.x - attack * 1.2f) * attack) * attack;

    float dx = targetX - pos.x;
    bool left = dx<-0.2f, right = dx> 0.2f;

    // Head a ball that drops near us, in front of our face; hop over one that is between us and
    // our own goal rather than running it in.
    Vec2 soon = b + bv * 0.15f;
    float across = (soon.x - pos.x) * attack;
    bool jump = false;
    if (soon.y > pos.y + 0.4f && soon.y < pos.y + 3.2f && across > -0.5f && across < 1.2f && bv.y < 2.f)
        jump = true;
    if (ballBehind && std::fabs(b.x - pos.x) < 1.3f && b.y < pos.y + 0.6f) jump = true;
    if (m_Random.Value() > 0.6f + 0.4f * current.reactivity) jump = false;  // sometimes late

    Hold(left, right, jump);

    // Kick when the ball sits at our feet, in front of us.
    if (m_KickCooldown <= 0 && behind > 0 && behind < 1.7f && b.y <= pos.y + 0.1f &&
        (b - pos).SqrMagnitude() < 7.f) {
        if (InputControl* in = m_Input.get()) in->ButtonKick();
        m_KickCooldown = 0.45f;
    }
}

void Autopilot::UseSkills(float dt) {
    auto* gc = GameController::s_Instance();
    auto* hud = GamePlayUI::s_Instance();
    if (!gc || !hud || gc->isWaitNewSet) return;
    bool offered = false;
    for (auto& ref : hud->groupButtonSkills)
        offered = offered || (ref && ref->gameObject().activeInHierarchy());
    if (!offered) return;  // no draws either: a match without skills plays as it always did
    if (m_SkillTimer < 0) m_SkillTimer = m_Random.Range(2.f, 6.f);
    m_SkillTimer -= dt;
    if (m_SkillTimer > 0) return;
    for (auto& ref : hud->groupButtonSkills) {
        ButtonUseSkill* b = ref.get();
        if (!b || !b->gameObject().activeInHierarchy() || !b->thisButton || !b->thisButton->interactable)
            continue;
        b->UseSkill();
        break;
    }
    m_SkillTimer = m_Random.Range(3.f, 8.f);
}
