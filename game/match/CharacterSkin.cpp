/*
 * Turns catalogue indices into a visible character. Init takes the head and shoe indices from the
 * match controller, so it must run after the controller has chosen them, and after OnCreate has
 * built the catalogues and settled which side's indices apply. The other methods only pass orders
 * to the animator and the shoe pivot, and do nothing when that reference is unset.
 */
#include "game/match/CharacterSkin.h"

#include <cmath>

#include "game/common/GameConfig.h"
#include "game/match/GameController.h"
#include "game/match/Head.h"
#include "game/match/Shoe.h"

using Field = EnumsManager::FieldPlay;
using Dir = EnumsManager::MoveDirection;

void CharacterSkin::OnCreate() {
    isCpu = gameObject().name == GameConfig::CPU_NAME;
    skin = std::make_unique<SkinManager>();
}

void CharacterSkin::Init(Field field) {
    auto* gc = GameController::s_Instance();
    const HeadData* headItem = isCpu ? skin->GetHeadByIndex(gc ? gc->cpuHeadIndex : 0)
                                     : skin->GetHeadByIndex(gc ? gc->playerHeadIndex : -1);
    if (auto* h = head.get()) h->SetInfo(headItem, field);
    const ShoeData* shoeItem = isCpu ? skin->GetShoeByIndex(gc ? gc->cpuShoeIndex : 0)
                                     : skin->GetShoeByIndex(gc ? gc->playerShoeIndex : -1);
    if (auto* s = shoe.get(); s && shoeItem) s->SetInfo(shoeItem->Shoe(), shoeItem->Effect(), field);
    if (field == Field::Left) {
        // The art faces left; the left-side character looks right.
        engine::Vec3 scale = transform().localScale();
        // Negates whatever scale is there, so a second Init on the left side would turn the
        // character back round.
        scale.x = -scale.x;
        transform().SetLocalScale(scale);
    }
}

void CharacterSkin::PlayAnim(TypeAnimCharacter animType) {
    if (auto* anim = myAnim.get()) anim->Play(std::string(TypeAnimCharacterName(animType)), 0, 0.2f);
}

bool CharacterSkin::CheckIsRunAnim(TypeAnimCharacter animType) const {
    auto* anim = myAnim.get();
    return anim && anim->IsCurrentState(std::string(TypeAnimCharacterName(animType)), 0);
}

void CharacterSkin::RotateShoe(Field field, Dir dir) {
    engine::GameObject* pivot = rootShoe.get();
    if (!pivot) return;
    // The guard reads the z part of the pivot's world rotation as a quaternion: sin(angle / 2).
    float maxTurn = shoe ? shoe->maxShoeTurn : 10.f;
    float quatZ = std::sin(pivot->transform().rotation() * engine::kDeg2Rad * 0.5f);
    if (dir == Dir::Stop) {
        StopRotate();
        return;
    }
    if (quatZ > maxTurn) return;
    engine::Vec3 t = m_EulerAngel;
    // With the default angle of 10, a left-side character running right gets a local z of 10, and
    // a right-side one a world rotation of -10. Running left swaps the signs.
    if (field == Field::Left)
        pivot->transform().SetLocalEulerAngles(dir == Dir::Right ? t : -t);
    else
        pivot->transform().SetRotation(dir == Dir::Right ? -t.z : t.z);
}

void CharacterSkin::StopRotate() {
    if (auto* pivot = rootShoe.get()) pivot->transform().SetLocalEulerAngles({0, 0, 0});
}
