#pragma once
#include <functional>

#include "engine/ui/Button.h"
#include "game/shell/UIController.h"

// Tops up the tournament keys: one key for a rewarded video, three keys for coins.
class PanelGetMoreKey : public UIController {
  public:
    engine::Ref<engine::Button> buttonVideoAds;
    engine::Ref<engine::Button> buttonBuyKey;

    // The rewarded video, when advertising provides one: whether a video is loaded, and showing
    // it (the advertiser calls GetReward once it has paid out). Without them no video is ever
    // loaded and the video button stays disabled.
    std::function<bool()> isRewardedVideoLoaded;
    std::function<void()> showRewardedVideo;

    // The panel of the loaded home screen, for the rewarded-video handler.
    static PanelGetMoreKey* Instance() { return s_Instance.get(); }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void WatchVideoToGetKey();
    void GetReward();
    void Buy3Keys();

  private:
    static inline engine::Ref<PanelGetMoreKey> s_Instance;
    bool VideoLoaded() const { return isRewardedVideoLoaded && isRewardedVideoLoaded(); }
};
