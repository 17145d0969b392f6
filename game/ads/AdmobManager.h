#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "game/ads/AdClient.h"

// The first network's rewarded video: a tournament key on the key panel, or a second tournament
// reward on the tournament result. It belongs to its scene; every new one takes the network's
// single video object over.
class AdmobManager : public engine::Component {
  public:
    static AdmobManager* Instance() { return s_Instance.get(); }

    RewardBasedVideoAd* rewardBasedVideo = nullptr;
    std::string appId;
    std::string rewardId;
    bool reward = false;
    engine::Ref<engine::Button> getKey;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void RequestRewardBasedVideo();
    /// Shows the video if one is loaded. Paid out to the key panel, or to `onReward` when given
    /// (once, and only for this video).
    void ShowRewardAdd(std::function<void()> onReward = {});
    bool IsLoaded() const { return rewardBasedVideo && rewardBasedVideo->IsLoaded(); }

    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoRewarded();

  private:
    static inline engine::Ref<AdmobManager> s_Instance;
    std::function<void()> m_OnReward;
    bool m_Paid = false;  // this video has paid: a repeated notification pays nothing more
};
