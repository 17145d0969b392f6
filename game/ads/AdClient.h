#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace engine {
class GameObject;
}

// What the game asks of an advertising network. A phone build plugs a real network's client in
// behind these; here the house network (HouseAdNetwork) serves the game's own cards. Every
// notification arrives on the main thread in a later frame, never from inside the call that
// caused it.

// A plain ad request: no targeting, nothing personal.
struct AdRequest {};

// A full-screen advert: load it, then show it once loaded.
class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;
    std::function<void()> onAdLoaded;
    std::function<void(const std::string& message)> onAdFailedToLoad;
    std::function<void()> onAdClosed;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    /// Ties the advert to a scene object (the second network's clients want one).
    virtual void Register(engine::GameObject&) {}
    /// Releases what the network holds for it; it never notifies again.
    virtual void Dispose() = 0;
};

// The network's one rewarded video. Subscribing replaces the earlier handler, so a reloaded scene's
// manager takes the notifications over from the destroyed one.
class RewardBasedVideoAd {
  public:
    virtual ~RewardBasedVideoAd() = default;
    std::function<void()> onAdOpening;
    std::function<void(const std::string& message)> onAdFailedToLoad;
    std::function<void()> onAdClosed;
    std::function<void()> onAdRewarded;

    virtual void LoadAd(const AdRequest& request, const std::string& unitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

// A strip of the standard banner size at the bottom of the screen; gone when destroyed.
class BannerView {
  public:
    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
};

// A native advert: its parts, laid out by the game in its own widgets. Registering a part tells
// the network which scene object shows it (for its clicks and impressions); each registration
// answers whether the network took it.
class NativeAd {
  public:
    virtual ~NativeAd() = default;
    engine::SpriteRef iconTexture;
    engine::SpriteRef adChoicesLogoTexture;
    std::string headline;
    std::string advertiser;
    std::string body;
    std::string callToAction;
    std::vector<engine::SpriteRef> imageTextures;

    virtual bool RegisterIconImageGameObject(engine::GameObject* go);
    virtual bool RegisterAdChoicesLogoGameObject(engine::GameObject* go);
    virtual bool RegisterHeadlineTextGameObject(engine::GameObject* go);
    virtual bool RegisterAdvertiserTextGameObject(engine::GameObject* go);
    virtual bool RegisterBodyTextGameObject(engine::GameObject* go);
    virtual bool RegisterCallToActionGameObject(engine::GameObject* go);
    virtual bool RegisterImageGameObjects(const std::vector<engine::GameObject*>& gos);

    /// The objects registered so far (empty handles for parts not registered).
    engine::Ref<engine::GameObject> registeredIcon, registeredAdChoices, registeredHeadline, registeredBody,
        registeredCallToAction;
    std::vector<engine::Ref<engine::GameObject>> registeredImages;
};

class NativeAdLoader {
  public:
    virtual ~NativeAdLoader() = default;
    std::function<void(std::shared_ptr<NativeAd> ad)> onUnifiedNativeAdLoaded;
    std::function<void(const std::string& message)> onAdFailedToLoad;
    virtual void LoadAd(const AdRequest& request) = 0;
};

// One advertising network's client.
class AdClient {
  public:
    virtual ~AdClient() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Initialize(const std::string& appId) = 0;
    virtual void AddTestDevice(const std::string& deviceId) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
    virtual RewardBasedVideoAd& RewardBasedVideo() = 0;
    virtual std::unique_ptr<BannerView> CreateBanner(const std::string& unitId) = 0;
    virtual std::unique_ptr<NativeAdLoader> CreateNativeAdLoader(const std::string& unitId) = 0;
};

// The two networks of the run: the first serves the match interstitial, the rewarded video, the
// banner and the native adverts; the second the start-up interstitial. Made from the settings on
// first use ("ads": "off" makes both fail every load).
class AdNetworks {
  public:
    static AdClient& First();
    static AdClient& Second();
    /// Puts other clients in (tests, a phone build); empty puts the default back on next use.
    static void Install(std::unique_ptr<AdClient> first, std::unique_ptr<AdClient> second);
    static void Reset();
};
