#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/ads/AdClient.h"

// What both native layouts share: the widgets of the common parts, the request and its handlers,
// and filling the icon, choice logo, headline, body and call to action into the widgets.
class NativeAdsBase : public engine::Component {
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

    void RequestNativeAd();
    void HandleUnifiedNativeAdLoaded(std::shared_ptr<NativeAd> ad);
    void HandleNativeAdFailedToLoad(const std::string& message);

  protected:
    // The icon and the choice logo.
    void FillPictures(NativeAd& ad);
    // The headline; `missing` runs when there is none.
    void FillHeadline(NativeAd& ad, const std::function<void()>& missing);
    void FillBody(NativeAd& ad, const std::function<void()>& missing);
    void FillCallToAction(NativeAd& ad);

  private:
    std::unique_ptr<NativeAdLoader> m_Loader;
};
