#include "game/collection/TotalCoinText.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/collection/Wallet.h"

void TotalCoinText::Refresh() {
    engine::Text* label = text.get();
    if (!label) label = GetComponent<engine::Text>();
    if (!label) return;
    // A read of the store's cache; the label only changes with the balance.
    int balance = Wallet::LoadTotalCoin();
    if (m_Shown == balance) return;
    label->text = std::to_string(balance);
    m_Shown = balance;
}
