/*
 * Plays the tap sound if a SoundManager exists, then posts SwitchTab with the category's number.
 */
#include "game/shell/TabButtonBase.h"

#include "game/common/EventDispatcher.h"
#include "game/shell/SoundManager.h"

void TabButtonBase::Action() {
    if (auto* sm = SoundManager::s_Instance()) sm->PlayOnShoot(SoundType::MenuTap);
    EventDispatcher::Instance().PostEvent(EventID::SwitchTab, static_cast<int>(type));
}
