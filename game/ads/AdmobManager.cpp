/*
 * Keeps a rewarded video loaded and pays out its reward. OnStart hooks the network's notifications
 * and asks for the first video; after a close or a failed load another is requested if the network
 * is reachable. The reward goes to the callback given to ShowRewardAdd, or else to the key panel.
 */
#include "game/ads/AdmobManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "game/ads/AdReachability.h"
#include "game/tournament/PanelGetMoreKey.h"

void AdmobManager::OnCreate() {
    s_Instance = this;
}

void AdmobManager::OnDestroy() {
    // A newer manager may have registered itself before this one is destroyed, and its entry must
    // stay.
    if (s_Instance.get() == this) s_Instance.reset();
}

void AdmobManager::OnStart() {
    AdClient& network = AdNetworks::First();
    network.Initialize(appId);
    rewardBasedVideo = &network.RewardBasedVideo();
    // The video object belongs to the network and can outlive this manager, so the handlers hold a
    // Ref and do nothing once it is gone.
    engine::Ref<AdmobManager> self(this);
    rewardBasedVideo->onAdOpening = [self] {
        if (auto* m = self.get()) m->HandleRewardBasedVideoOpened();
    };
    rewardBasedVideo->onAdFailedToLoad = [self](const std::string& message) {
        if (auto* m = self.get()) m->HandleRewardBasedVideoFailedToLoad(message);
    };
    rewardBasedVideo->onAdClosed = [self] {
        if (auto* m = self.get()) m->HandleRewardBasedVideoClosed();
    };
    rewardBasedVideo->onAdRewarded = [self] {
        if (auto* m = self.get()) m->HandleRewardBasedVideoRewarded();
    };
    if (AdReachability::IsReachable()) RequestRewardBasedVideo();
}

void AdmobManager::OnUpdate() {
    if (auto* b = getKey.get()) b->interactable = IsLoaded();
}

void AdmobManager::RequestRewardBasedVideo() {
    if (rewardBasedVideo) rewardBasedVideo->LoadAd(AdRequest{}, rewardId);
}

void AdmobManager::ShowRewardAdd(std::function<void()> onReward) {
    // With nothing loaded, onReward is dropped without being called.
    if (!IsLoaded()) return;
    m_OnReward = std::move(onReward);
    m_Paid = false;
    rewardBasedVideo->Show();
}

void AdmobManager::HandleRewardBasedVideoOpened() {
    reward = false;
}

void AdmobManager::HandleRewardBasedVideoFailedToLoad(const std::string&) {
    reward = false;
    if (AdReachability::IsReachable()) RequestRewardBasedVideo();
}

void AdmobManager::HandleRewardBasedVideoClosed() {
    reward = false;
    // A callback that wasn't paid by now is dropped, so a later video can't pay it.
    m_OnReward = {};
    if (AdReachability::IsReachable()) RequestRewardBasedVideo();
}

void AdmobManager::HandleRewardBasedVideoRewarded() {
    // Pays once per ShowRewardAdd, even if the network reports the reward twice.
    if (m_Paid) return;
    m_Paid = true;
    reward = true;
    // The member is emptied before the call, so a callback that shows another video can set a new
    // one without losing it.
    if (auto pay = std::exchange(m_OnReward, {})) {
        pay();
        reward = false;
        return;
    }
    if (auto* panel = PanelGetMoreKey::Instance()) {
        panel->GetReward();
        reward = false;  // the key is granted
        return;
    }
    engine::Log::Warning("AdmobManager: a video paid out with no key panel to take it");
}
