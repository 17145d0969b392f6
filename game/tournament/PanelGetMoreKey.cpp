/*
 * Sells or grants tournament keys and closes the panel after a success. The video path has two
 * halves: the button only starts the video, and the key comes when the advertiser calls GetReward.
 * The coin path is finished in one call.
 */
#include "game/tournament/PanelGetMoreKey.h"

#include "engine/core/Log.h"
#include "game/common/GameConfig.h"
#include "game/shell/LoadSceneManager.h"
#include "game/tournament/TournamentController.h"

void PanelGetMoreKey::OnCreate() {
    s_Instance = this;
}

void PanelGetMoreKey::OnDestroy() {
    // Another panel may have put itself in s_Instance since; only the panel still registered there
    // clears it.
    if (s_Instance.get() == this) s_Instance.reset();
}

void PanelGetMoreKey::OnStart() {
    engine::Ref<PanelGetMoreKey> self(this);
    if (auto* b = buttonBuyKey.get())
        b->onClick.AddListener([self] {
            if (auto* p = self.get()) p->Buy3Keys();
        });
    if (auto* b = buttonVideoAds.get())
        b->onClick.AddListener([self] {
            if (auto* p = self.get()) p->WatchVideoToGetKey();
        });
}

void PanelGetMoreKey::OnUpdate() {
    if (auto* b = buttonVideoAds.get()) b->interactable = VideoLoaded();
}

void PanelGetMoreKey::WatchVideoToGetKey() {
    if (!VideoLoaded() || !showRewardedVideo) return;
    showRewardedVideo();
}

void PanelGetMoreKey::GetReward() {
    // A video always leaves exactly one key, not one more.
    TournamentController::CurrentKeyTournament(1);
    ClosePanel();
}

void PanelGetMoreKey::Buy3Keys() {
    auto* loader = LoadSceneManager::s_Instance();
    if (!loader) {
        engine::Log::Warning("PanelGetMoreKey: no wallet, no keys bought");
        return;
    }
    // A balance equal to the price is enough. Too few coins leave the panel open with nothing
    // changed.
    if (loader->LoadTotalCoin() < GameConfig::PRICE_3_KEYS) return;
    loader->AddSubCoin(-GameConfig::PRICE_3_KEYS);
    // Bought keys are added to those held, with no cap here: 4 keys become 7.
    TournamentController::CurrentKeyTournament(TournamentController::CurrentKeyTournament() + 3);
    ClosePanel();
}
