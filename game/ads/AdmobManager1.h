#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/ads/AdClient.h"

// The match interstitial of the first network. It lives for the whole run: levels and results
// make it due (`fullShow`), the next match start or result shows it once it has loaded.
class AdmobManager1 : public engine::Component {
  public:
    std::unique_ptr<InterstitialAd> interstitial;
    std::string appId;
    std::string fullId;
    bool fullShow = false;
    bool adTest = false;  // never show (a build for store screenshots and reviews)

    static AdmobManager1* Instance() { return _instance.get(); }

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void RequestInterstitial();
    void ShowAd();
    bool IsInterstitialLoaded() const { return interstitial && interstitial->IsLoaded(); }

    void HandleOnAdClosed();
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const std::string& message);

    /// Requests an interstitial when the network is reachable and none is loaded (leaving the level
    /// choice for a match, a match showing its players).
    static void RequestIfNeeded();
    /// Makes an interstitial due and shows it if one has loaded (a match result).
    static void ShowDue();

  private:
    static inline engine::Ref<AdmobManager1> _instance;
};
