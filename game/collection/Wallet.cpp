#include "game/collection/Wallet.h"

#include <cstdint>
#include <limits>

#include "engine/store/Prefs.h"
#include "game/common/GameConfig.h"

int Wallet::LoadTotalCoin() {
    // A negative balance would never recover (every reward is refused below 0); a huge one would
    // overflow the sums.
    return GameConfig::GetIntInRange(GameConfig::TOTAL_COIN, 0, GameConfig::MAX_COIN, 0);
}

void Wallet::SaveCoin(int coinNumber) {
    engine::Prefs::Get().SetInt(GameConfig::TOTAL_COIN, coinNumber);
}

void Wallet::AddSubCoin(int coinNumber) {
    // Summed wide so that a huge reward cannot wrap the balance round to a negative number.
    std::int64_t total = static_cast<std::int64_t>(LoadTotalCoin()) + coinNumber;
    if (total < 0) return;
    if (total > GameConfig::MAX_COIN) total = GameConfig::MAX_COIN;
    SaveCoin(static_cast<int>(total));
}
