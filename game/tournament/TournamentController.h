#pragma once
#include "game/common/TSingleton.h"

// The tournament model. For now it carries the CPU level draw that single matches use too; the
// bracket, keys and rounds build on it.
class TournamentController : public TSingleton<TournamentController> {
  public:
    // Stores a CPU level of the band under "LevelBot": 0 for a negative band, else a level drawn
    // uniformly from 3 * band to 3 * band + 2. Needs no instance: the home screen calls it even
    // when no tournament object is loaded.
    static void SetLevelCPUData(int levelChoose);

    // Loads the stored bracket or starts a new one. The bracket is not built yet: this only logs.
    void LoadDataTournament();
};
