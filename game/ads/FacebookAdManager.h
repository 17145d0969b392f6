#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/ads/AdClient.h"

// The second network's start-up interstitial. Its first child is the loading overlay, shown while
// the advert loads and hidden once it shows, fails, or after LOADING_TIME seconds (an advert that
// arrives later is still shown).
class FacebookAdManager : public engine::Component {
  public:
    static constexpr float LOADING_TIME = 6;

    float time = 0;
    std::string interstitialId;
    std::string testDeviceId;
    std::unique_ptr<InterstitialAd> interstitialAd;
    bool isLoaded = false;

    static FacebookAdManager* Instance() { return _instance.get(); }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void RequestInterstitiale();
    void ShowInterstitial();

  private:
    void SetOverlay(bool active);
    static inline engine::Ref<FacebookAdManager> _instance;
};
