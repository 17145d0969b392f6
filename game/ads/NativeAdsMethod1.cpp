#include "game/ads/NativeAdsMethod1.h"

#include "engine/core/Log.h"
#include "game/ads/AdReachability.h"
#include "game/ads/NativeAdParts.h"

using namespace NativeAdParts;

void NativeAdsMethod1::OnStart() {
    AdNetworks::First().Initialize(AppId);
    if (AdReachability::IsReachable()) RequestNativeAd();
}

void NativeAdsMethod1::RequestNativeAd() {
    m_Loader = AdNetworks::First().CreateNativeAdLoader(adId);
    engine::Ref<NativeAdsMethod1> self(this);
    m_Loader->onUnifiedNativeAdLoaded = [self](std::shared_ptr<NativeAd> ad) {
        if (auto* m = self.get()) m->HandleUnifiedNativeAdLoaded(std::move(ad));
    };
    m_Loader->onAdFailedToLoad = [self](const std::string& message) {
        if (auto* m = self.get()) m->HandleNativeAdFailedToLoad(message);
    };
    m_Loader->LoadAd(AdRequest{});
}

void NativeAdsMethod1::HandleUnifiedNativeAdLoaded(std::shared_ptr<NativeAd> ad) {
    engine::Log::Info("Unified Native Ad Loaded");
    nativeAd = std::move(ad);
    unifiedNativeAdLoaded = true;
}

void NativeAdsMethod1::HandleNativeAdFailedToLoad(const std::string& message) {
    engine::Log::Info("Native ad failed to load: " + message);
}

void NativeAdsMethod1::OnUpdate() {
    if (!unifiedNativeAdLoaded) return;
    SetActive(other, false);
    SetActive(nativeObject, true);
    unifiedNativeAdLoaded = false;
    NativeAd* ad = nativeAd.get();
    if (!ad) return;
    auto fallback = [this] {
        SetActive(nativeObject, false);
        SetActive(other, true);
    };

    if (ad->iconTexture) {
        SetRawImage(appIcon, ad->iconTexture);
        if (!ad->RegisterIconImageGameObject(callToAction.get()))
            engine::Log::Info("RegisterIconImageGameObject Unsuccessfull");
    } else {
        SetActive(appIcon, false);
    }
    if (ad->adChoicesLogoTexture) {
        SetImage(adChoice, ad->adChoicesLogoTexture);
        ad->RegisterAdChoicesLogoGameObject(adChoice.get());
    }
    if (!ad->headline.empty()) {
        SetText(headlines, ad->headline);
        if (!ad->RegisterHeadlineTextGameObject(callToAction.get()))
            engine::Log::Info("RegisterHeadlineTextGameObject Unsuccessfull");
    } else {
        fallback();
    }
    if (!ad->body.empty()) {
        SetText(bodyText, ad->body);
        if (!ad->RegisterBodyTextGameObject(bodyText.get()))
            engine::Log::Info("RegisterBodyTextGameObject Unsuccessfull");
    } else {
        fallback();
    }
    if (!ad->callToAction.empty()) {
        SetText(text, ad->callToAction);
        ad->RegisterCallToActionGameObject(callToAction.get());
    }
}

void NativeAdsMethod1::OnDisable() {
    SetActive(nativeObject, false);
    SetActive(other, true);
}
