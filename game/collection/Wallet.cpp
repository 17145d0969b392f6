#include "game/collection/Wallet.h"

#include <cstdint>
#include <limits>

#include "engine/store/Prefs.h"
#include "game/common/GameConfig.h"

int Wallet::LoadTotalCoin() {
    return engine::Prefs::Get().GetInt(GameConfig::TOTAL_COIN, 0);
}

void Wallet::SaveCoin(int coinNumber) {
    engine::Prefs::Get().SetInt(GameConfig::TOTAL_COIN, coinNumber);
}

void Wallet::AddSubCoin(int coinNumber) {
    // Summed wide so that a huge reward cannot wrap the balance round to a negative number.
    std::int64_t total = static_cast<std::int64_t>(LoadTotalCoin()) + coinNumber;
    if (total < 0) return;
    if (total > std::numeric_limits<int>::max()) total = std::numeric_limits<int>::max();
    SaveCoin(static_cast<int>(total));
}
