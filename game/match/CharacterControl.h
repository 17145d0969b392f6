#pragma once
#include <any>

#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/common/Enums.h"
#include "game/match/CharacterProperty.h"

class Movement;
class CharacterSkin;
class InputControl;
class Shoe;
class SkillManager;

// What both characters share, the human's and the CPU's: placement, running, jumping, kicking and
// the reaction to the ground, the goal-side walls and the ball.
class CharacterControl : public engine::Component {
  public:
    CharacterProperty property;
    engine::Ref<Movement> movement;
    engine::Ref<CharacterSkin> charSkin;
    engine::Ref<Shoe> shoe;
    bool isProgressSkillFreeze = false;
    engine::Ref<engine::GameObject> objEffectJump;
    engine::Ref<engine::GameObject> objEffectProgressShootSkill;
    float m_DistanceKick = 8;  // squared reach of a kick
    bool m_IsProgressSkillShoot = false;
    engine::Ref<SkillManager> m_SkillManager;

    // Skill state, driven by the skill effects.
    engine::Ref<engine::GameObject> objEffectFreeze;
    engine::Ref<engine::GameObject> objEffectMiniature;
    engine::Ref<engine::GameObject> objEffectGiantPlayer;
    engine::Ref<engine::GameObject> objEffectUseSkill;
    engine::Ref<engine::SpriteRenderer> mySpriteSkillAvatar;  // the skill's icon, popped over the head
    bool isProgressSkillMiniature = false;
    bool isProgressSkillGrant = false;
    engine::TaskHandle m_IEEndSkillCharacter;

    // Characters start after the match controller has announced the sides.
    int ExecutionOrder() const override { return -50; }

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnContactBegin(const engine::Contact2D& contact) override;
    void OnContactEnd(const engine::Contact2D& contact) override;

    virtual void SetProperty();
    virtual void GetFieldPlay(const std::any& param);
    virtual void ShoeKick();
    virtual void Kick();
    virtual void Jump();
    virtual void MoveLeft();
    virtual void MoveRight();
    virtual void ActionSkillShoot();
    void ActionSkillFreezeCharacter(bool isActive);
    void ActionSkillScale(float scaleTarget, float timeAction);
    engine::FrameTask IEEndSkillScale(float time);
    void ActionEffectSkill(TypeSkill typeSkill);
    void SetEffectSkillAvatar(const engine::SpriteRef& mySkill);

    // One physics step of a human at the controls: left before right, then jump.
    void FollowInput(const InputControl& in);
    void SetPosition(const std::any& param = {});
    void RunAnimMove(TypeAnimCharacter runUp, TypeAnimCharacter runDown);
    void PlayAnimColliderBall(const engine::Contact2D& contact);
    engine::FrameTask IEIgnoreCollider();
    engine::Vec3 GetScaleDefault() const;

  protected:
    bool IsPlaying(TypeAnimCharacter anim) const;
    void PlayAnim(TypeAnimCharacter anim);
    void PlayAnimIfNotPlaying(TypeAnimCharacter anim);
};
