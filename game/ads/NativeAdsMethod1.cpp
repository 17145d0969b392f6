/*
 * Swaps between a native advert and a substitute object: a loaded advert replaces it, and a
 * missing headline or body, or disabling, brings it back.
 */
#include "game/ads/NativeAdsMethod1.h"

#include "game/ads/AdReachability.h"
#include "game/ads/NativeAdParts.h"

using namespace NativeAdParts;

void NativeAdsMethod1::OnStart() {
    AdNetworks::First().Initialize(AppId);
    if (AdReachability::IsReachable()) RequestNativeAd();
}

void NativeAdsMethod1::OnUpdate() {
    if (!unifiedNativeAdLoaded) return;
    SetActive(other, false);
    SetActive(nativeObject, true);
    unifiedNativeAdLoaded = false;
    NativeAd* ad = nativeAd.get();
    if (!ad) return;
    // May run twice when both texts are missing; the second run changes nothing.
    auto fallback = [this] {
        SetActive(nativeObject, false);
        SetActive(other, true);
    };
    FillPictures(*ad);
    FillHeadline(*ad, fallback);
    FillBody(*ad, fallback);
    FillCallToAction(*ad);
}

void NativeAdsMethod1::OnDisable() {
    SetActive(nativeObject, false);
    SetActive(other, true);
}
