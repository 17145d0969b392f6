/*
 * Keeps one full-screen advert of the first network in memory and shows it when it has been marked
 * due. Loading and showing are separate: RequestInterstitial fills the slot, ShowDue raises
 * fullShow, and ShowAd displays the advert only when both are in place. The static entry points
 * work through the registered instance and do nothing without one.
 */
#include "game/ads/AdmobManager1.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ads/AdReachability.h"

void AdmobManager1::OnCreate() {
    engine::DontDestroyOnLoad(&gameObject());
    if (_instance.get() && _instance.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    _instance = this;
}

void AdmobManager1::OnDestroy() {
    // Only the registered manager clears the reference, so destroying a duplicate leaves the
    // survivor reachable.
    if (_instance.get() == this) _instance.reset();
}

void AdmobManager1::OnStart() {
    AdNetworks::First().Initialize(appId);
    if (AdReachability::IsReachable())
        if (auto* self = Instance()) self->RequestInterstitial();
}

void AdmobManager1::RequestInterstitial() {
    // Assigning here destroys the previous advert with its handlers. The new handlers go on before
    // LoadAd so that no answer can be missed.
    interstitial = AdNetworks::First().CreateInterstitial(fullId);
    engine::Ref<AdmobManager1> self(this);
    interstitial->onAdLoaded = [self] {
        if (auto* m = self.get()) m->HandleOnAdLoaded();
    };
    interstitial->onAdFailedToLoad = [self](const std::string& message) {
        if (auto* m = self.get()) m->HandleOnAdFailedToLoad(message);
    };
    interstitial->onAdClosed = [self] {
        if (auto* m = self.get()) m->HandleOnAdClosed();
    };
    interstitial->LoadAd(AdRequest{});
}

void AdmobManager1::ShowAd() {
    // An early return leaves fullShow set: ShowDue with nothing loaded shows nothing, but a later
    // ShowAd will.
    if (adTest || !fullShow || !IsInterstitialLoaded()) return;
    interstitial->Show();
    // A network may hold a show back (never over a match in play): it stays loaded and due.
    if (!interstitial->IsLoaded()) fullShow = false;
}

void AdmobManager1::HandleOnAdClosed() {
    engine::Log::Info("HandleAdClosed event received");
}

void AdmobManager1::HandleOnAdLoaded() {
    engine::Log::Info("Tovik+ HandleAdLoaded event received");
}

void AdmobManager1::HandleOnAdFailedToLoad(const std::string& message) {
    engine::Log::Info("Tovik+  " + message);
}

void AdmobManager1::RequestIfNeeded() {
    auto* ads = Instance();
    if (!ads || !AdReachability::IsReachable() || ads->IsInterstitialLoaded()) return;
    ads->RequestInterstitial();
}

void AdmobManager1::ShowDue() {
    auto* ads = Instance();
    if (!ads) return;
    ads->fullShow = true;
    ads->ShowAd();
}
