#pragma once
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "game/common/Enums.h"
#include "game/match/SkinManager.h"

class Head;
class Shoe;

// Dresses a character from the catalogues, mirrors the left-side one, plays its animations and
// tilts its shoe in the running direction.
class CharacterSkin : public engine::Component {
  public:
    bool isCpu = false;
    engine::Ref<Head> head;
    engine::Ref<Shoe> shoe;
    engine::Ref<engine::GameObject> rootShoe;
    engine::Ref<engine::Animator> myAnim;
    std::unique_ptr<SkinManager> skin;
    engine::Vec3 m_EulerAngel{0, 0, 10};

    void OnCreate() override;
    virtual void Init(EnumsManager::FieldPlay field);

    void PlayAnim(TypeAnimCharacter animType);
    bool CheckIsRunAnim(TypeAnimCharacter animType) const;
    void RotateShoe(EnumsManager::FieldPlay field, EnumsManager::MoveDirection dir);
    void StopRotate();
};
