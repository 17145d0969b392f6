/*
 * Shows the buttons that belong to the current game mode on every enabling, and plays the coin
 * reward after a short wait at the start or on request.
 */
#include "game/match/PanelResult.h"

#include "engine/json/Json.h"
#include "engine/store/Prefs.h"
#include "game/common/GameConfig.h"
#include "game/match/GameController.h"

void PanelResult::OnEnable() {
    GameMode mode = GameConfig::GetGameMode();
    // Everything is hidden first, so a mode with no group of its own leaves no buttons showing.
    for (auto& g : groupButton)
        if (auto* go = g.get()) go->SetActive(false);
    int m = static_cast<int>(mode);
    if (m >= 0 && m < static_cast<int>(groupButton.size()))
        if (auto* go = groupButton[m].get()) go->SetActive(true);
}

void PanelResult::OnStart() {
    ShowCoin();
}

void PanelResult::ShowCoin() {
    StartTask(CoinSequence());
}

engine::FrameTask PanelResult::CoinSequence() {
    if (auto* ps = psCoinAdd.get()) ps->SetActive(false);
    co_await engine::WaitForSeconds{m_WaitTime};
    int reward = 0;
    // Read after the wait, so the amount is the one that stands then; without a controller it
    // stays 0.
    if (auto* gc = GameController::s_Instance()) reward = gc->rewardCoin;
    if (auto* effect = effectAddCoin.get()) effect->AnimationCoin(reward);
    if (auto* ps = psCoinAdd.get()) ps->SetActive(true);
}
