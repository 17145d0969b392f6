#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/ads/AdClient.h"

// The first network's banner at the bottom of the screen, there exactly while this is enabled.
class AdMobBanner : public engine::Component {
  public:
    std::unique_ptr<BannerView> bannerView;
    std::string appId;
    std::string bannerid;

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { bannerView.reset(); }

    void RequestBanner();
};
