#pragma once
#include "game/ads/NativeAdsBase.h"

// A native advert of the first network laid out in the panel's own widgets, requested once when
// first started. Without a headline or body the panel shows `other` in its place.
class NativeAdsMethod1 : public NativeAdsBase {
  public:
    engine::Ref<engine::GameObject> other;  // shown in place of the advert, optional

    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
};
