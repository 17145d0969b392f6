#pragma once
#include "game/ads/NativeAdsBase.h"

// A native advert of the first network in the panel's own widgets, with the advertiser and a big
// picture, requested each time the panel is enabled. Without a headline, advertiser or body the
// panel hides.
class NativeAdsMethod : public NativeAdsBase {
  public:
    engine::Ref<engine::GameObject> advertiserText;  // has a Text
    engine::Ref<engine::GameObject> bigImage;        // has a RawImage (added when missing)

    void OnStart() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;
};
