/*
 * Adds human input to the shared character behaviour. Input is followed in the physics step and
 * only while the controller's state is Start, whereas the shoe is turned every frame regardless of
 * state. The field listener lives from OnCreate to OnDestroy.
 */
#include "game/match/PlayerControl.h"

#include "game/common/EventDispatcher.h"
#include "game/common/GameConfig.h"
#include "game/match/CharacterSkin.h"
#include "game/match/GameController.h"
#include "game/match/InputControl.h"
#include "game/match/Movement.h"

void PlayerControl::OnCreate() {
    CharacterControl::OnCreate();
    // OnDestroy builds its callback from the same base pointer and method to remove this one;
    // change both together.
    EventDispatcher::Instance().RegisterListener(
        EventID::GetPlayerField,
        EventDispatcher::Callback(static_cast<CharacterControl*>(this), &CharacterControl::GetFieldPlay));
}

void PlayerControl::OnStart() {
    CharacterControl::OnStart();
    input = GetComponent<InputControl>();
    if (auto* a = arrow.get()) a->SetActive(true);
}

void PlayerControl::OnDestroy() {
    CharacterControl::OnDestroy();
    // At scene teardown the dispatcher may already be gone, so its existence is checked before it
    // is used.
    if (EventDispatcher::HasInstance())
        EventDispatcher::Instance().RemoveListener(
            EventID::GetPlayerField,
            EventDispatcher::Callback(static_cast<CharacterControl*>(this), &CharacterControl::GetFieldPlay));
}

void PlayerControl::OnContactBegin(const engine::Contact2D& contact) {
    CharacterControl::OnContactBegin(contact);
    // The opponent is recognised by object name, so renaming the CPU object would end the bump.
    if (contact.otherName == GameConfig::CPU_NAME)
        if (auto* m = movement.get()) m->PushOut(property.field);
}

void PlayerControl::OnFixedUpdate() {
    auto* gc = GameController::s_Instance();
    if (!gc || gc->gameState != GameState::Start) return;
    InputControl* in = input.get();
    if (in) FollowInput(*in);
}

void PlayerControl::OnUpdate() {
    if (auto* skin = charSkin.get()) skin->RotateShoe(property.field, property.direction);
}

void PlayerControl::Jump() {
    CharacterControl::Jump();
}
