#include "game/tournament/TournamentController.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/Prefs.h"
#include "game/common/GameConfig.h"

void TournamentController::SetLevelCPUData(int levelChoose) {
    int level = 0;
    if (levelChoose >= 0) {
        int first = GameConfig::NUM_OF_CPU_PER_LEVEL * levelChoose;
        // Integer draws exclude the upper end.
        level = engine::Random::Range(first, first + GameConfig::NUM_OF_CPU_PER_LEVEL);
    }
    engine::Prefs::Get().SetInt(GameConfig::DATA_LEVEL_BOT, level);
}

void TournamentController::LoadDataTournament() {
    engine::Log::Info("TournamentController: no bracket to load yet");
}
