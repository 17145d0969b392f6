/*
 * Ties the inherited GetFieldPlay to the CPU side's announcement for the character's lifetime.
 * Removal builds its callback from the same cast and method as registration, so the two match.
 */
#include "game/match/CpuStandIn.h"

#include "game/common/EventDispatcher.h"

void CpuStandIn::OnCreate() {
    CharacterControl::OnCreate();
    EventDispatcher::Instance().RegisterListener(EventID::GetCPUField, EventDispatcher::Callback(static_cast<CharacterControl*>(this), &CharacterControl::GetFieldPlay));
}

void CpuStandIn::OnDestroy() {
    CharacterControl::OnDestroy();
    if (EventDispatcher::HasInstance())
        EventDispatcher::Instance().RemoveListener(EventID::GetCPUField, EventDispatcher::Callback(static_cast<CharacterControl*>(this), &CharacterControl::GetFieldPlay));
}
