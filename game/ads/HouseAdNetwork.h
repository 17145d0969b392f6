#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/AdClient.h"

namespace engine {
class Settings;
}

// One card of the house network: the game's own features, advertised in its own look.
struct HouseAdCardData {
    std::string headline;
    std::string advertiser;
    std::string body;
    std::string callToAction;
    std::string art;   // the big picture, relative to the assets folder
    std::string icon;  // the small picture of banners and native adverts
};

// Our own advertising network: it serves cards from local data after a delay, or fails every
// load. A shown card covers the screen and holds game time until it is closed; its close button
// appears after a short countdown. A rewarded card pays only when watched to its end.
class HouseAdNetwork : public AdClient {
  public:
    struct Config {
        bool fail = false;                   // every load fails
        float loadDelay = 1.5f;              // seconds of real time from a load to its answer
        float closeDelay = 2.f;              // seconds before a card's close button appears
        float videoLength = 5.f;             // seconds a rewarded card must be watched
        std::vector<HouseAdCardData> cards;  // empty: every load fails with "No fill"
    };

    explicit HouseAdNetwork(Config config);
    /// The network the settings ask for: "ads" "off" fails every load; "adsLoadDelayMs" sets the
    /// delay; the cards come from data/house_ads.json.
    static std::unique_ptr<HouseAdNetwork> FromSettings(const engine::Settings& settings);
    /// The cards of data/house_ads.json; a missing or malformed file is logged and gives none.
    static std::vector<HouseAdCardData> LoadCards(const std::string& relativePath = "data/house_ads.json");

    /// Whether a match is in play: a card is never shown over one (it stays loaded).
    static inline std::function<bool()> matchInPlay;
    /// Answers every load and card whose time has come. The view calls it each frame; tests too.
    static void Tick();
    /// Drops every pending answer and closes the card on screen (tests, a reset run).
    static void ResetAll();
    /// Whether a card is on screen now.
    static bool IsCardShowing();

    bool IsInitialized() const override { return m_Initialized; }
    void Initialize(const std::string& appId) override;
    void AddTestDevice(const std::string&) override {}
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
    RewardBasedVideoAd& RewardBasedVideo() override;
    std::unique_ptr<BannerView> CreateBanner(const std::string& unitId) override;
    std::unique_ptr<NativeAdLoader> CreateNativeAdLoader(const std::string& unitId) override;

    const Config& config() const { return m_Config; }
    /// The card the next load answers with (the cards take turns).
    const HouseAdCardData* NextCard();

  private:
    Config m_Config;
    bool m_Initialized = false;
    size_t m_NextCard = 0;
    std::unique_ptr<RewardBasedVideoAd> m_Video;
};
