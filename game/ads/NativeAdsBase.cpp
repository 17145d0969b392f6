/*
 * Requests a native advert and copies its parts into the panel's widgets. The load handler only
 * stores the advert and raises a flag; a derived class picks the flag up in its update and calls
 * the Fill methods. These also register the objects with the advert.
 */
#include "game/ads/NativeAdsBase.h"

#include "engine/core/Log.h"
#include "game/ads/NativeAdParts.h"

using namespace NativeAdParts;

void NativeAdsBase::RequestNativeAd() {
    m_Loader = AdNetworks::First().CreateNativeAdLoader(adId);
    engine::Ref<NativeAdsBase> self(this);
    // Both handlers are set before LoadAd, so even an immediate answer finds them. They hold a Ref
    // and do nothing once the component is gone.
    m_Loader->onUnifiedNativeAdLoaded = [self](std::shared_ptr<NativeAd> ad) {
        if (auto* m = self.get()) m->HandleUnifiedNativeAdLoaded(std::move(ad));
    };
    m_Loader->onAdFailedToLoad = [self](const std::string& message) {
        if (auto* m = self.get()) m->HandleNativeAdFailedToLoad(message);
    };
    m_Loader->LoadAd(AdRequest{});
}

void NativeAdsBase::HandleUnifiedNativeAdLoaded(std::shared_ptr<NativeAd> ad) {
    engine::Log::Info("Unified Native Ad Loaded");
    nativeAd = std::move(ad);
    unifiedNativeAdLoaded = true;
}

// The stored advert and the flag stay as they were, so a failure does not disturb an advert shown
// earlier.
void NativeAdsBase::HandleNativeAdFailedToLoad(const std::string& message) {
    engine::Log::Info("Native ad failed to load: " + message);
}

void NativeAdsBase::FillPictures(NativeAd& ad) {
    if (ad.iconTexture) {
        SetRawImage(appIcon, ad.iconTexture);
        if (!ad.RegisterIconImageGameObject(callToAction.get()))
            engine::Log::Info("RegisterIconImageGameObject Unsuccessfull");
    } else {
        SetActive(appIcon, false);
    }
    if (ad.adChoicesLogoTexture) {
        SetImage(adChoice, ad.adChoicesLogoTexture);
        ad.RegisterAdChoicesLogoGameObject(adChoice.get());
    }
}

// An empty headline leaves the widget's old text in place and calls missing, which must therefore
// hold a function.
void NativeAdsBase::FillHeadline(NativeAd& ad, const std::function<void()>& missing) {
    if (ad.headline.empty()) {
        missing();
        return;
    }
    SetText(headlines, ad.headline);
    if (!ad.RegisterHeadlineTextGameObject(callToAction.get()))
        engine::Log::Info("RegisterHeadlineTextGameObject Unsuccessfull");
}

void NativeAdsBase::FillBody(NativeAd& ad, const std::function<void()>& missing) {
    if (ad.body.empty()) {
        missing();
        return;
    }
    SetText(bodyText, ad.body);
    if (!ad.RegisterBodyTextGameObject(bodyText.get()))
        engine::Log::Info("RegisterBodyTextGameObject Unsuccessfull");
}

void NativeAdsBase::FillCallToAction(NativeAd& ad) {
    // An advert without a caption keeps the panel's own text and registers nothing.
    if (ad.callToAction.empty()) return;
    SetText(text, ad.callToAction);
    ad.RegisterCallToActionGameObject(callToAction.get());
}
