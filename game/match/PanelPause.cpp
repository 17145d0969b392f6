/*
 * Stops scaled time on enabling, and pauses the music if it is on.
 */
#include "game/match/PanelPause.h"

#include "game/common/GameConfig.h"
#include "game/shell/SoundManager.h"

void PanelPause::OnEnable() {
    engine::Time::timeScale = 0;
    if (GameConfig::music == 1)
        if (auto* sm = SoundManager::s_Instance()) sm->PauseMusic();
}
