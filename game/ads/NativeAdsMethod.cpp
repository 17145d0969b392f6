#include "game/ads/NativeAdsMethod.h"

#include "engine/core/Log.h"
#include "engine/ui/RawImage.h"
#include "game/ads/AdReachability.h"
#include "game/ads/NativeAdParts.h"

using namespace NativeAdParts;

void NativeAdsMethod::OnStart() {
    AdNetworks::First().Initialize(AppId);
}

void NativeAdsMethod::OnEnable() {
    if (AdReachability::IsReachable()) RequestNativeAd();
}

void NativeAdsMethod::RequestNativeAd() {
    m_Loader = AdNetworks::First().CreateNativeAdLoader(adId);
    engine::Ref<NativeAdsMethod> self(this);
    m_Loader->onUnifiedNativeAdLoaded = [self](std::shared_ptr<NativeAd> ad) {
        if (auto* m = self.get()) m->HandleUnifiedNativeAdLoaded(std::move(ad));
    };
    m_Loader->onAdFailedToLoad = [self](const std::string& message) {
        if (auto* m = self.get()) m->HandleNativeAdFailedToLoad(message);
    };
    m_Loader->LoadAd(AdRequest{});
}

void NativeAdsMethod::HandleUnifiedNativeAdLoaded(std::shared_ptr<NativeAd> ad) {
    engine::Log::Info("Unified Native Ad Loaded");
    nativeAd = std::move(ad);
    unifiedNativeAdLoaded = true;
}

void NativeAdsMethod::HandleNativeAdFailedToLoad(const std::string& message) {
    engine::Log::Info("Native ad failed to load: " + message);
}

void NativeAdsMethod::OnUpdate() {
    if (!unifiedNativeAdLoaded) return;
    SetActive(nativeObject, true);
    unifiedNativeAdLoaded = false;
    NativeAd* ad = nativeAd.get();
    if (!ad) return;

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
        SetActive(nativeObject, false);
    }
    if (!ad->advertiser.empty())
        SetText(advertiserText, ad->advertiser);
    else
        SetActive(nativeObject, false);
    if (!ad->body.empty()) {
        SetText(bodyText, ad->body);
        if (!ad->RegisterBodyTextGameObject(bodyText.get()))
            engine::Log::Info("RegisterBodyTextGameObject Unsuccessfull");
    } else {
        SetActive(nativeObject, false);
    }
    if (!ad->imageTextures.empty()) {
        // The network counts impressions on a picture it can see: the big image gets a RawImage.
        if (auto* big = bigImage.get(); big && !big->GetComponent<engine::RawImage>())
            big->AddComponent<engine::RawImage>();
        SetRawImage(bigImage, ad->imageTextures.front());
        ad->RegisterImageGameObjects({bigImage.get()});
    }
    if (!ad->callToAction.empty()) {
        SetText(text, ad->callToAction);
        ad->RegisterCallToActionGameObject(callToAction.get());
    }
}

void NativeAdsMethod::OnDisable() {
    SetActive(nativeObject, false);
}
