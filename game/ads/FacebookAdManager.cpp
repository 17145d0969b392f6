/*
 * Loads a full-screen advert of the second network behind a loading overlay and shows it as soon
 * as it is ready. ShowInterstitial starts the timer, overlay and request; the load notification
 * only sets isLoaded, and OnUpdate does the showing in a later frame.
 */
#include "game/ads/FacebookAdManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/ads/AdReachability.h"

void FacebookAdManager::OnCreate() {
    engine::DontDestroyOnLoad(&gameObject());
    if (_instance.get() && _instance.get() != this)
        engine::Destroy(&gameObject());
    else
        _instance = this;
    AdClient& network = AdNetworks::Second();
    // The network is shared, so it is initialised only if nobody has done so yet.
    if (!network.IsInitialized()) network.Initialize("");
}

void FacebookAdManager::OnDestroy() {
    if (_instance.get() == this) _instance.reset();
}

void FacebookAdManager::OnStart() {
    AdNetworks::Second().AddTestDevice(testDeviceId);
}

void FacebookAdManager::SetOverlay(bool active) {
    // The overlay is found by position: it must stay the first child. Without children the call
    // does nothing.
    auto& children = gameObject().children();
    if (!children.empty()) children.front()->SetActive(active);
}

void FacebookAdManager::ShowInterstitial() {
    if (!AdReachability::IsReachable()) return;
    // Restarts the count, as OnUpdate has been adding to it since the component began.
    time = 0;
    SetOverlay(true);
    RequestInterstitiale();
}

void FacebookAdManager::RequestInterstitiale() {
    interstitialAd = AdNetworks::Second().CreateInterstitial(interstitialId);
    interstitialAd->Register(gameObject());
    engine::Ref<FacebookAdManager> self(this);
    interstitialAd->onAdLoaded = [self] {
        engine::Log::Info("Tovik+ Interstitial ad loaded.");
        if (auto* m = self.get()) m->isLoaded = true;
    };
    interstitialAd->onAdFailedToLoad = [self](const std::string& error) {
        engine::Log::Info("Tovik+ Interstitial ad failed to load with error: " + error);
        if (auto* m = self.get()) m->SetOverlay(false);
    };
    interstitialAd->onAdClosed = [self] {
        engine::Log::Info("Tovik+ Interstitial ad did close.");
        if (auto* m = self.get(); m && m->interstitialAd) m->interstitialAd->Dispose();
    };
    interstitialAd->LoadAd(AdRequest{});
}

void FacebookAdManager::OnUpdate() {
    time += engine::Time::deltaTime;
    if (isLoaded) {
        SetOverlay(false);
        engine::Log::Info("Show Ads");
        // Cleared before Show so that one load leads to one Show call.
        isLoaded = false;
        // The loaded test comes before the timeout, so an advert arriving after 8 seconds still
        // shows although the overlay went at 6.
        if (interstitialAd) interstitialAd->Show();
    } else if (time > LOADING_TIME) {
        SetOverlay(false);
    }
}
