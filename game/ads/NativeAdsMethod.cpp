/*
 * Shows a loaded native advert in its panel: enabling the panel requests one if the network is
 * reachable, and the update after its arrival fills the widgets.
 */
#include "game/ads/NativeAdsMethod.h"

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

void NativeAdsMethod::OnUpdate() {
    if (!unifiedNativeAdLoaded) return;
    SetActive(nativeObject, true);
    // Cleared at once, so each loaded advert is filled in a single update.
    unifiedNativeAdLoaded = false;
    NativeAd* ad = nativeAd.get();
    if (!ad) return;
    // Hiding does not stop the filling: the remaining parts are still set, and none of them shows
    // the panel again.
    auto hide = [this] { SetActive(nativeObject, false); };
    FillPictures(*ad);
    FillHeadline(*ad, hide);
    if (!ad->advertiser.empty())
        SetText(advertiserText, ad->advertiser);
    else
        hide();
    FillBody(*ad, hide);
    if (!ad->imageTextures.empty()) {
        // The network counts impressions on a picture it can see: the big image gets a RawImage.
        if (auto* big = bigImage.get(); big && !big->GetComponent<engine::RawImage>())
            big->AddComponent<engine::RawImage>();
        SetRawImage(bigImage, ad->imageTextures.front());
        // Must follow the adding of the RawImage above, which makes the picture visible to the
        // network.
        ad->RegisterImageGameObjects({bigImage.get()});
    }
    FillCallToAction(*ad);
}

void NativeAdsMethod::OnDisable() {
    SetActive(nativeObject, false);
}
