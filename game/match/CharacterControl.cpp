/*
 * Turns commands and contacts into a character's movement, animation, sound and pushes on the
 * ball. FollowInput passes held buttons to MoveLeft, MoveRight and Jump, which hand the motion to
 * Movement, while ball contacts become a header, a foot kick or an armed skill shot sent through
 * BallController. Skills run over time: freezing sets a flag that the actions test first, and
 * resizing keeps a task handle so that a new size can cancel the pending restore. The
 * SetPlayerPosition event puts the character back on its side's spot.
 */
#include "game/match/CharacterControl.h"

#include "engine/core/Log.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/collection/DataCommon.h"
#include "game/collection/SkillManager.h"
#include "game/common/EventDispatcher.h"
#include "game/common/GameConfig.h"
#include "game/match/BallController.h"
#include "game/match/CharacterSkin.h"
#include "game/match/GameController.h"
#include "game/match/InputControl.h"
#include "game/match/Movement.h"
#include "game/shell/PoolManager.h"
#include "game/shell/SoundManager.h"

using engine::Vec2;
using Field = EnumsManager::FieldPlay;

namespace {
void PlaySound(SoundType type) {
    if (auto* sm = SoundManager::s_Instance()) sm->PlayOnShoot(type);
}
}  // namespace

void CharacterControl::OnCreate() {
    // A skin component already on the object is used as it is; one is added when there is none, so
    // OnStart has a skin to set up.
    charSkin = GetComponent<CharacterSkin>();
    if (!charSkin) charSkin = gameObject().AddComponent<CharacterSkin>();
}

void CharacterControl::OnStart() {
    // OnDestroy removes this listener with a callback built from the same object and method, so
    // the two must change together.
    EventDispatcher::Instance().RegisterListener(
        EventID::SetPlayerPosition, EventDispatcher::Callback(this, &CharacterControl::SetPosition));
    // Must come before SetProperty, which writes the speeds into Movement and does nothing while
    // the reference is empty.
    movement = GetComponent<Movement>();
    SetProperty();
    SetPosition();
    if (auto* skin = charSkin.get()) skin->Init(property.field);
    if (auto* data = DataCommon::s_Instance()) m_SkillManager = data->GetSkinByType<SkillManager>();
}

void CharacterControl::OnDestroy() {
    // With no dispatcher left there is nothing to unregister from, so Instance() is not called
    // during teardown.
    if (!EventDispatcher::HasInstance()) return;
    engine::Log::Info("Remove Character");
    EventDispatcher::Instance().RemoveListener(
        EventID::SetPlayerPosition, EventDispatcher::Callback(this, &CharacterControl::SetPosition));
}

void CharacterControl::SetProperty() {
    // The values are copied, so a later change to property does not reach Movement until this runs
    // again.
    if (auto* m = movement.get()) {
        m->MoveSpeed = property.moveSpeed;
        m->JumpForce = property.jumpForce;
    }
}

void CharacterControl::GetFieldPlay(const std::any& param) {
    // The current side is handed over as the fallback value for the unboxing.
    property.field = EventDispatcher::Unbox<Field>(param, property.field);
}

void CharacterControl::SetPosition(const std::any&) {
    if (auto* data = DataCommon::s_Instance()) {
        // The side doubles as the index into characterPos. An index outside the list leaves the
        // character where it stands, though its direction is still reset below.
        int side = static_cast<int>(property.field);
        if (side >= 0 && side < static_cast<int>(data->characterPos.size()))
            transform().SetPosition(data->characterPos[side]);
    }
    property.direction = EnumsManager::MoveDirection::Stop;
}

void CharacterControl::OnContactBegin(const engine::Contact2D& contact) {
    if (contact.otherTag == GameConfig::FIELD_TAG) {
        // Touching the ground is what gives the jump back.
        if (auto* m = movement.get()) m->isCanJump = true;
        property.state = EnumsManager::State::Landing;
    } else if (contact.otherTag == GameConfig::GOAL_BORDER) {
        if (auto* m = movement.get()) {
            // Stays set until OnContactEnd sees the same border tag, so the two handlers work as a
            // pair.
            m->reachBorder = true;
            m->DecreaseVelocity();
        }
    } else if (contact.otherTag == GameConfig::BALL) {
        PlayAnimColliderBall(contact);
    }
}

void CharacterControl::OnContactEnd(const engine::Contact2D& contact) {
    if (contact.otherTag == GameConfig::GOAL_BORDER)
        if (auto* m = movement.get()) m->reachBorder = false;
}

// Without a skin the answer is false, so callers go on to PlayAnim, which then does nothing.
bool CharacterControl::IsPlaying(TypeAnimCharacter anim) const {
    return charSkin && charSkin->CheckIsRunAnim(anim);
}

void CharacterControl::PlayAnim(TypeAnimCharacter anim) {
    if (auto* skin = charSkin.get()) skin->PlayAnim(anim);
}

void CharacterControl::PlayAnimIfNotPlaying(TypeAnimCharacter anim) {
    if (!IsPlaying(anim)) PlayAnim(anim);
}

void CharacterControl::PlayAnimColliderBall(const engine::Contact2D& contact) {
    auto* gc = GameController::s_Instance();
    // A frozen character, or one waiting for the new set, gives the ball no extra push, effect or
    // sound; the physical bounce is not handled here.
    if (isProgressSkillFreeze || (gc && gc->isWaitNewSet)) return;
    Vec2 point = contact.points.empty() ? transform().position().xy() : contact.points.front();
    if (auto* pool = PoolManager::Instance.get())
        pool->GetFreeObject(PoolObjectType::HitEffect, engine::Vec3(point));
    auto* ball = BallController::s_Instance();
    // The first ball touch after ActionSkillShoot spends the armed shot. Clearing the flag keeps
    // the next touch ordinary, and the return below keeps a header or foot push from being added
    // to the shot.
    if (m_IsProgressSkillShoot) {
        // Collisions are switched off as part of the launch, since the ball is still touching the
        // character when the shot leaves.
        StartTask(IEIgnoreCollider());
        PlayAnimIfNotPlaying(TypeAnimCharacter::PackoutKick);
        m_IsProgressSkillShoot = false;
        if (auto* fx = objEffectProgressShootSkill.get()) fx->SetActive(false);
        if (ball) ball->ActionSkillShootBall(this);
        PlaySound(SoundType::FX_SkillShoot);
        return;
    }
    auto* rb = GetComponent<engine::RigidBody2D>();
    float centreY = rb ? rb->position().y : transform().position().y;
    // The contact height against the body's position decides: with the body at y = -2, a touch at
    // -1.6 or exactly -2 is a header and one at -2.3 is a foot kick.
    if (point.y >= centreY) {
        PlayAnim(TypeAnimCharacter::HeadKick);
        if (ball) ball->ForceToBall(GameConfig::ForceBallValue::FORCE_HEADKICK);
        PlaySound(SoundType::BallHit2);
    } else {
        PlayAnim(TypeAnimCharacter::FootKick);
        if (ball) ball->ForceToBall(GameConfig::ForceBallValue::FORCE_FOOTKICK);
        PlaySound(SoundType::BallHit3);
    }
}

engine::FrameTask CharacterControl::IEIgnoreCollider() {
    // The shoe swings on a layer of its own: it lets the ball go too, or a skill shot would be
    // caught by the very shoe that fired it.
    int ballLayer = engine::Layers::NameToLayer(GameConfig::LAYER_BALL);
    int characterLayer = engine::Layers::NameToLayer(GameConfig::LAYER_CHARACTER);
    int shoeLayer = engine::Layers::NameToLayer(GameConfig::LAYER_SHOE);
    // This works on whole layers, so for this time the ball passes through the other characters
    // and shoes on them too.
    engine::Physics2D::IgnoreLayerCollision(ballLayer, characterLayer, true);
    engine::Physics2D::IgnoreLayerCollision(ballLayer, shoeLayer, true);
    co_await engine::WaitForSeconds{GameConfig::TIME_HIDE_COLLIDER};
    engine::Physics2D::IgnoreLayerCollision(ballLayer, characterLayer, false);
    engine::Physics2D::IgnoreLayerCollision(ballLayer, shoeLayer, false);
}

void CharacterControl::ShoeKick() {
    Kick();
}

void CharacterControl::Kick() {
    if (isProgressSkillFreeze) return;
    // The swing plays whether or not the ball is in reach, but it does not cut off the skill-shot
    // animation.
    if (!IsPlaying(TypeAnimCharacter::PackoutKick)) PlayAnim(TypeAnimCharacter::Kick);
    auto* ball = BallController::s_Instance();
    auto* rb = GetComponent<engine::RigidBody2D>();
    if (!ball || !ball->rb || !rb) return;
    Vec2 me = rb->position(), b = ball->rb->position();
    // The squared distance is compared, so m_DistanceKick is a squared length too: a value of 4
    // would reach 2 units. The ball must also be no higher than the body's position.
    if ((b - me).SqrMagnitude() < m_DistanceKick && b.y <= me.y)
        ball->ForceToBall(GameConfig::ForceBallValue::FORCE_KICK);
}

void CharacterControl::Jump() {
    if (isProgressSkillFreeze) return;
    // These checks hold back the animation and sound alone. Movement still gets the jump request
    // below, and the state becomes Jumping either way.
    if (!IsPlaying(TypeAnimCharacter::Jump) && !IsPlaying(TypeAnimCharacter::PackoutKick) &&
        !IsPlaying(TypeAnimCharacter::HeadKick)) {
        PlayAnim(TypeAnimCharacter::Jump);
        PlaySound(SoundType::FX_Jump);
    }
    if (auto* m = movement.get()) m->Jump();
    property.state = EnumsManager::State::Jumping;
}

void CharacterControl::MoveLeft() {
    auto* gc = GameController::s_Instance();
    if (isProgressSkillFreeze || !gc || gc->isWaitNewSet || gc->gameState != GameState::Start) return;
    // The pair is swapped compared with MoveRight: RunAnimMove takes the first for the left side
    // and the second for the right. Moving left is a retreat for the left side (RunDown) and an
    // advance for the right side (RunUp).
    RunAnimMove(TypeAnimCharacter::RunDown, TypeAnimCharacter::RunUp);
    if (auto* m = movement.get()) m->MoveLeft();
    property.direction = EnumsManager::MoveDirection::Left;
}

void CharacterControl::MoveRight() {
    auto* gc = GameController::s_Instance();
    if (isProgressSkillFreeze || !gc || gc->isWaitNewSet || gc->gameState != GameState::Start) return;
    RunAnimMove(TypeAnimCharacter::RunUp, TypeAnimCharacter::RunDown);
    if (auto* m = movement.get()) m->MoveRight();
    property.direction = EnumsManager::MoveDirection::Right;
}

void CharacterControl::RunAnimMove(TypeAnimCharacter runUp, TypeAnimCharacter runDown) {
    // A run must not cut off these actions, and as movement is requested repeatedly while a button
    // is held, it would do so almost at once.
    if (IsPlaying(TypeAnimCharacter::Jump) || IsPlaying(TypeAnimCharacter::Kick) ||
        IsPlaying(TypeAnimCharacter::HeadKick) || IsPlaying(TypeAnimCharacter::PackoutKick))
        return;
    PlayAnimIfNotPlaying(property.field == Field::Left ? runUp : runDown);
}

// This arms the shot without touching the ball; PlayAnimColliderBall fires it at the next accepted
// contact.
void CharacterControl::ActionSkillShoot() {
    m_IsProgressSkillShoot = true;
    if (auto* fx = objEffectProgressShootSkill.get()) fx->SetActive(true);
}

// The sign of x carries the mirroring, so it survives the return to normal size: an x scale of
// -1.6 gives (-1, 1, 1).
engine::Vec3 CharacterControl::GetScaleDefault() const {
    return {transform().localScale().x < 0 ? -1.f : 1.f, 1, 1};
}

void CharacterControl::ActionSkillFreezeCharacter(bool isActive) {
    // The flag makes Kick, Jump, the moves and ball contacts return early. Sleeping the body alone
    // would not stop those calls from acting.
    isProgressSkillFreeze = isActive;
    auto* rb = GetComponent<engine::RigidBody2D>();
    if (isActive) {
        if (rb) rb->Sleep();
        PlayAnim(TypeAnimCharacter::FreezeSkill);
        if (auto* fx = objEffectFreeze.get()) fx->SetActive(true);
    } else {
        if (rb) rb->WakeUp();
        PlayAnim(TypeAnimCharacter::Idle);
        if (auto* fx = objEffectFreeze.get()) fx->SetActive(false);
        if (auto* pool = PoolManager::Instance.get())
            pool->GetFreeObject(PoolObjectType::FreezeOppsEnd, transform().position());
    }
}

void CharacterControl::ActionSkillScale(float scaleTarget, float timeAction) {
    // A new size replaces the one under way, and its restore starts over from now.
    if (m_IEEndSkillCharacter) {
        isProgressSkillMiniature = false;
        isProgressSkillGrant = false;
        // Without this, the earlier restore would fire in the middle of the new effect and shrink
        // or grow the character back too soon.
        StopTask(m_IEEndSkillCharacter);
    }
    // The time runs from the start of the change, which itself takes 1 s. With timeAction 5, the
    // new size is reached at 1 s, the return begins at 5 s and ends at 6 s.
    m_IEEndSkillCharacter = StartTask(IEEndSkillScale(timeAction));
    float sign = transform().localScale().x < 0 ? -1.f : 1.f;
    // A mirrored character stays mirrored: sign -1 and target 0.5 give (-0.5, 0.5, 0.5). A target
    // of exactly 1 sets neither size flag below.
    engine::Tween::Scale(transform(), engine::Vec3{sign * scaleTarget, scaleTarget, scaleTarget}, 1);
    if (scaleTarget < 1) {
        isProgressSkillMiniature = true;
        if (auto* fx = objEffectMiniature.get()) fx->SetActive(true);
    } else if (scaleTarget > 1) {
        isProgressSkillGrant = true;
        if (auto* fx = objEffectGiantPlayer.get()) fx->SetActive(true);
    }
}

engine::FrameTask CharacterControl::IEEndSkillScale(float time) {
    co_await engine::WaitForSeconds{time};
    engine::Tween::Scale(transform(), GetScaleDefault(), 1);
    isProgressSkillMiniature = false;
    isProgressSkillGrant = false;
    // Emptying the handle tells ActionSkillScale that no restore is pending.
    m_IEEndSkillCharacter = {};
}

void CharacterControl::ActionEffectSkill(TypeSkill typeSkill) {
    engine::SpriteRenderer* picture = mySpriteSkillAvatar.get();
    if (!picture) return;
    engine::Transform& t = picture->transform();
    // Ends an icon animation still under way, which would otherwise fight the new one over the
    // scale. It is found by the picture's object, which is why the sequences here call SetTarget.
    engine::KillTweensOf(&picture->gameObject());
    t.SetLocalScale({0, 0, 0});
    if (auto* fx = objEffectUseSkill.get()) fx->SetActive(true);
    // If the skill has no entry, the picture keeps the sprite it had.
    if (auto* skills = m_SkillManager.get())
        if (auto* item = skills->GetData(static_cast<int>(typeSkill))) picture->sprite = item->Skill();
    // The left-side character is mirrored; its icon reads the right way round.
    picture->flipX = transform().localScale().x < 0;
    picture->gameObject().SetActive(true);
    // The completion callback holds Refs instead of this object, so it can check that the picture
    // and effect still exist when it runs.
    engine::Ref<engine::SpriteRenderer> ref(picture);
    engine::Ref<engine::GameObject> useFx = objEffectUseSkill;
    // Grows for 0.5 s, holds for 1 s and shrinks for 0.5 s, so the icon and the use effect are
    // hidden after 2 s.
    engine::Sequence::Create()
        .Append(engine::Tween::Scale(t, 0.5f, 0.5f))
        .AppendInterval(1)
        .Append(engine::Tween::Scale(t, 0.f, 0.5f))
        .SetTarget(&picture->gameObject())
        .OnComplete([ref, useFx] {
            if (auto* fx = useFx.get()) fx->SetActive(false);
            if (auto* p = ref.get()) {
                p->gameObject().SetActive(false);
                p->transform().SetLocalScale({0, 0, 0});
            }
        });
}

// A quicker showing of a given sprite, 0.2 s up and 0.2 s down with no hold, and without the use
// effect. It shares the picture with ActionEffectSkill, which can cut it short.
void CharacterControl::SetEffectSkillAvatar(const engine::SpriteRef& mySkill) {
    engine::SpriteRenderer* picture = mySpriteSkillAvatar.get();
    if (!picture) return;
    engine::Transform& t = picture->transform();
    t.SetLocalScale({0, 0, 0});
    picture->sprite = mySkill;
    picture->gameObject().SetActive(true);
    engine::Ref<engine::SpriteRenderer> ref(picture);
    engine::Sequence::Create()
        .Append(engine::Tween::Scale(t, 0.5f, 0.2f))
        .Append(engine::Tween::Scale(t, 0.f, 0.2f))
        .SetTarget(&picture->gameObject())
        .OnComplete([ref] {
            if (auto* p = ref.get()) p->gameObject().SetActive(false);
        });
}

void CharacterControl::FollowInput(const InputControl& in) {
    // Left wins when both directions are held. With neither, the direction becomes Stop, but
    // Movement is not called.
    if (in.isPointerLeftDown)
        MoveLeft();
    else if (in.isPointerRightDown)
        MoveRight();
    else
        property.direction = EnumsManager::MoveDirection::Stop;
    // Tested apart from the directions, so a character can run and jump in the same call. A held
    // button asks for a jump at each call.
    if (in.isPointerJumpDown) Jump();
}
