#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/ads/AdClient.h"

// A native advert of the first network in the panel's own widgets, with the advertiser and a big
// picture, requested each time the panel is enabled. Without a headline, advertiser or body the
// panel hides.
class NativeAdsMethod : public engine::Component {
  public:
    std::string AppId;
    std::string adId;
    engine::Ref<engine::GameObject> nativeObject;
    std::shared_ptr<NativeAd> nativeAd;
    bool unifiedNativeAdLoaded = false;
    engine::Ref<engine::GameObject> appIcon;         // has a RawImage
    engine::Ref<engine::GameObject> headlines;       // has a Text
    engine::Ref<engine::GameObject> bodyText;        // has a Text
    engine::Ref<engine::GameObject> callToAction;    // the clickable part
    engine::Ref<engine::GameObject> text;            // has a Text: the call-to-action caption
    engine::Ref<engine::GameObject> adChoice;        // has an Image: the network's choice logo
    engine::Ref<engine::GameObject> advertiserText;  // has a Text
    engine::Ref<engine::GameObject> bigImage;        // has a RawImage

    void OnStart() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

    void RequestNativeAd();
    void HandleUnifiedNativeAdLoaded(std::shared_ptr<NativeAd> ad);
    void HandleNativeAdFailedToLoad(const std::string& message);

  private:
    std::unique_ptr<NativeAdLoader> m_Loader;
};
