#pragma once

// The coin balance. It has no copy in memory: every call reads or writes the preference store, so
// a balance is never lost or stale across scenes.
class Wallet {
  public:
    // 0 when nothing is stored yet; a stored balance outside 0..MAX_COIN reads as the nearer end
    // (logged).
    static int LoadTotalCoin();
    // Stores the balance as given, without any check.
    static void SaveCoin(int coinNumber);
    // Adds coinNumber (negative to pay) when the result stays at 0 or above; otherwise the balance
    // is left as it was, silently: callers that must know check LoadTotalCoin() first. The sum
    // stops at MAX_COIN.
    static void AddSubCoin(int coinNumber);
};
