#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/ads/AdClient.h"

// A native advert of the first network laid out in the panel's own widgets, requested once when
// first started. Without a headline or body the panel shows `other` in its place.
class NativeAdsMethod1 : public engine::Component {
  public:
    std::string AppId;
    std::string adId;
    engine::Ref<engine::GameObject> nativeObject;
    std::shared_ptr<NativeAd> nativeAd;
    bool unifiedNativeAdLoaded = false;
    engine::Ref<engine::GameObject> appIcon;       // has a RawImage
    engine::Ref<engine::GameObject> headlines;     // has a Text
    engine::Ref<engine::GameObject> bodyText;      // has a Text
    engine::Ref<engine::GameObject> callToAction;  // the clickable part
    engine::Ref<engine::GameObject> text;          // has a Text: the call-to-action caption
    engine::Ref<engine::GameObject> adChoice;      // has an Image: the network's choice logo
    engine::Ref<engine::GameObject> other;         // shown in place of the advert, optional

    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

    void RequestNativeAd();
    void HandleUnifiedNativeAdLoaded(std::shared_ptr<NativeAd> ad);
    void HandleNativeAdFailedToLoad(const std::string& message);

  private:
    std::unique_ptr<NativeAdLoader> m_Loader;
};
