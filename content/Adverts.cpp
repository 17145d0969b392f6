#include "content/Adverts.h"

#include "content/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/store/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdMobBanner.h"
#include "game/ads/AdmobManager.h"
#include "game/ads/AdmobManager1.h"
#include "game/ads/FacebookAdManager.h"
#include "game/ads/HouseAdNetwork.h"
#include "game/match/GameController.h"
#include "game/tournament/PanelGetMoreKey.h"
#include "game/tournament/PanelResultTournament.h"

namespace {
const engine::Settings& S() {
    return engine::Settings::Get();
}

AdmobManager* RewardedVideo(engine::GameObject& parent) {
    auto* ads = parent.CreateChild("AdmobManager")->AddComponent<AdmobManager>();
    ads->appId = S().String("admobAppId");
    ads->rewardId = S().String("admobRewardId");
    return ads;
}
}  // namespace

void AddAdManagers(engine::Scene& scene) {
    HouseAdNetwork::matchInPlay = [] {
        auto* gc = GameController::s_Instance();
        return gc && gc->State().State() == GameState::Start;
    };

    auto* full = scene.CreateGameObject("AdmobManager1")->AddComponent<AdmobManager1>();
    full->appId = S().String("admobAppId");
    full->fullId = S().String("admobInterstitialId");
    full->adTest = S().Int("adTest", 0) != 0;

    // A canvas of its own above every scene's UI: the overlay is its first child.
    engine::GameObject* root = scene.CreateGameObject("FacebookAdManager");
    RectOf(*root);
    root->AddComponent<engine::Canvas>()->sortingOrder = 950;
    engine::GameObject* overlay = engine::CreateUiObject(*root, "LoadingOverlay");
    Stretch(*overlay);
    overlay->AddComponent<engine::Image>()->color = UiStyle::DIM;
    engine::Text* label = MakeText(*overlay, "Text", "Loading...", 72, UiStyle::TEXT, {900, 160});
    Place(label->gameObject(), {0.5f, 0.5f}, {0, 0}, {900, 160});
    overlay->SetActive(false);
    auto* startup = root->AddComponent<FacebookAdManager>();
    startup->interstitialId = S().String("facebookInterstitialId");
    startup->testDeviceId = S().String("facebookTestDevice");
}

void AddRewardedVideo(engine::GameObject& parent, PanelGetMoreKey& panel) {
    AdmobManager* ads = RewardedVideo(parent);
    ads->getKey = panel.buttonVideoAds;
    panel.isRewardedVideoLoaded = [] {
        auto* m = AdmobManager::Instance();
        return m && m->IsLoaded();
    };
    panel.showRewardedVideo = [] {
        if (auto* m = AdmobManager::Instance()) m->ShowRewardAdd();
    };
}

void AddDoubleCoinVideo(engine::GameObject& parent, PanelResultTournament& panel) {
    RewardedVideo(parent);
    panel.isRewardedVideoLoaded = [] {
        auto* m = AdmobManager::Instance();
        return m && m->IsLoaded();
    };
    panel.showRewardedVideo = [](std::function<void()> onReward) {
        if (auto* m = AdmobManager::Instance()) m->ShowRewardAdd(std::move(onReward));
    };
}

void AddBanner(engine::GameObject& holder) {
    auto* banner = holder.AddComponent<AdMobBanner>();
    banner->appId = S().String("admobAppId");
    banner->bannerid = S().String("admobBannerId");
}
