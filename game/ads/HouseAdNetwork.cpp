/*
 * Plays the part of an advert network using cards read from a local JSON file. Each LoadAd puts a
 * delayed answer in one shared queue, and Tick, which has to be called regularly, runs the answers
 * that are due. Interstitials and the video then wait in a loaded state until Show puts their card
 * on screen, while banners build their strip at once and native adverts are handed over as data.
 * Every advert owns an `alive` token, and queued answers and card notifications are dropped once
 * that token is gone. Cards are dealt in turn from one counter shared by all formats.
 */
#include "game/ads/HouseAdNetwork.h"

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/HouseAdView.h"

namespace {

constexpr const char* ADS_OFF = "Ads are off";
constexpr const char* NO_FILL = "No fill";

// Answers waiting for their time. An answer whose advert was destroyed or disposed meanwhile is
// dropped: its `alive` token has expired.
struct Pending {
    // Measured on the unscaled clock in seconds, so pausing or slowing game time does not delay an
    // answer.
    double due;
    std::weak_ptr<int> alive;
    std::function<void()> fn;
};
// One queue serves every advert of every network object; it is created on first use.
std::vector<Pending>& Queue() {
    static std::vector<Pending> queue;
    return queue;
}

// Never calls `fn` directly: even a delay of 0 waits for a Tick, so the caller returns before its
// answer arrives. The queue keeps only a weak reference to the token and so does not prolong the
// advert's life.
void Schedule(float delay, const std::shared_ptr<int>& alive, std::function<void()> fn) {
    HouseAdClock::Ensure();
    Queue().push_back({engine::Time::unscaledTime + delay, alive, std::move(fn)});
}

template <class F, class... A>
void Notify(const F& handler, A&&... args) {
    // A copy: the handler may replace or destroy the advert that holds it.
    if (F copy = handler) copy(std::forward<A>(args)...);
}

std::string FailMessage(const HouseAdNetwork::Config& c) {
    return c.fail ? ADS_OFF : NO_FILL;
}

bool MatchInPlay() {
    // With no callback installed, no match counts as being in play.
    return HouseAdNetwork::matchInPlay && HouseAdNetwork::matchInPlay();
}

// Whether a loaded card may go on screen now: never over a match in play (it stays loaded).
bool MayShow() {
    if (!MatchInPlay()) return true;
    engine::Log::Info("House ad: not shown over a match in play");
    return false;
}

// Puts the card up. Its notifications are dropped once `alive` expires; a card that cannot be
// drawn closes itself in the next frame.
void Present(const HouseAdCardData& card, HouseAdView::Options options, const std::shared_ptr<int>& alive,
             std::function<void()> closed, std::function<void()> rewarded = {}) {
    // Held weakly, so a card on screen does not keep its advert's token alive.
    std::weak_ptr<int> token = alive;
    auto guard = [token](std::function<void()> fn) -> std::function<void()> {
        // An empty callback stays empty; wrapped, it would look callable and throw when run.
        if (!fn) return {};
        return [token, fn = std::move(fn)] {
            if (!token.expired()) fn();
        };
    };
    // `closed` is copied rather than moved because the fallback below needs it again if the card
    // can't be drawn. In that case the advert reports closed but never rewarded.
    options.onClosed = guard(closed);
    options.onRewarded = guard(std::move(rewarded));
    if (HouseAdView::Show(card, std::move(options))) return;
    engine::Log::Warning("House ad: the card could not be drawn, closed");
    Schedule(0, alive, std::move(closed));
}

class HouseInterstitial : public InterstitialAd {
  public:
    // The card is copied, since the pointer leads into the network's own list. A null card is
    // remembered in m_HasCard and turns the later load into a "No fill" failure.
    HouseInterstitial(HouseAdNetwork::Config config, const HouseAdCardData* card)
        : m_Config(std::move(config)), m_HasCard(card != nullptr) {
        if (card) m_Card = *card;
    }

    void LoadAd(const AdRequest&) override {
        // A repeated request while loading or loaded is ignored, so there is one answer per load.
        if (m_Loading || m_Loaded) return;
        m_Loading = true;
        // The plain `this` is valid whenever the answer runs, because Tick skips entries whose
        // m_Alive has expired.
        Schedule(m_Config.loadDelay, m_Alive, [this] {
            // State is updated before the handlers run, so a handler may call LoadAd again after a
            // failure or Show after a success.
            m_Loading = false;
            if (m_Config.fail || !m_HasCard) {
                Notify(onAdFailedToLoad, FailMessage(m_Config));
                return;
            }
            m_Loaded = true;
            Notify(onAdLoaded);
        });
    }
    bool IsLoaded() const override { return m_Loaded; }
    void Show() override {
        if (!m_Loaded || !MayShow()) return;
        // A load is good for one showing; another needs a new LoadAd. When MayShow refuses, this
        // line isn't reached and the advert stays loaded.
        m_Loaded = false;
        HouseAdView::Options options;
        options.closeDelay = m_Config.closeDelay;
        Present(m_Card, std::move(options), m_Alive, [this] { Notify(onAdClosed); });
    }
    void Dispose() override {
        m_Loaded = m_Loading = false;
        // Replacing the token expires the old one, which drops a pending load answer and the
        // notifications of a card still on screen. The object itself can load again afterwards.
        m_Alive = std::make_shared<int>(0);
    }

  private:
    HouseAdNetwork::Config m_Config;
    HouseAdCardData m_Card;
    bool m_HasCard;
    bool m_Loaded = false;
    bool m_Loading = false;
    std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
};

// Unlike the interstitial, this one reads the network's settings when it needs them and picks its
// card when the load completes. It holds a plain reference, so the network must outlive it; the
// network owns it through m_Video. A finished load sends no notification: callers poll IsLoaded.
class HouseVideo : public RewardBasedVideoAd {
  public:
    explicit HouseVideo(HouseAdNetwork& network) : m_Network(network) {}

    void LoadAd(const AdRequest&, const std::string&) override {
        if (m_Loading || m_Loaded) return;
        m_Loading = true;
        const HouseAdNetwork::Config& c = m_Network.config();
        Schedule(c.loadDelay, m_Alive, [this] {
            m_Loading = false;
            const HouseAdCardData* card = m_Network.NextCard();
            if (m_Network.config().fail || !card) {
                Notify(onAdFailedToLoad, FailMessage(m_Network.config()));
                return;
            }
            // Copied so that the card shown later doesn't depend on the network's list.
            m_Card = *card;
            m_Loaded = true;
        });
    }
    bool IsLoaded() const override { return m_Loaded; }
    void Show() override {
        if (!m_Loaded || !MayShow()) return;
        m_Loaded = false;
        HouseAdView::Options options;
        options.closeDelay = m_Network.config().closeDelay;
        options.videoLength = m_Network.config().videoLength;
        // Opening is reported before the card is drawn, so it precedes any reward or close,
        // including the close sent for a card that can't be drawn.
        Notify(onAdOpening);
        Present(
            m_Card, std::move(options), m_Alive, [this] { Notify(onAdClosed); },
            [this] { Notify(onAdRewarded); });
    }

  private:
    HouseAdNetwork& m_Network;
    HouseAdCardData m_Card;
    bool m_Loaded = false;
    bool m_Loading = false;
    std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
};

// The strip at the bottom of the screen: the card's icon and headline on a dark band.
class HouseBanner : public BannerView {
  public:
    HouseBanner(HouseAdNetwork::Config config, const HouseAdCardData* card)
        : m_Config(std::move(config)), m_HasCard(card != nullptr) {
        if (card) m_Card = *card;
    }
    ~HouseBanner() override {
        // The strip outlives scenes, so the banner has to remove it itself. At shutdown the engine
        // may already be gone, and then nothing is destroyed here.
        if (auto* go = m_View.get(); go && engine::Engine::Current()) engine::Destroy(go);
    }
    void LoadAd(const AdRequest&) override {
        // Banners have no handlers to call here: a failure goes to the log, and success shows as
        // the strip appearing.
        Schedule(m_Config.loadDelay, m_Alive, [this] {
            if (m_Config.fail || !m_HasCard) {
                engine::Log::Info(std::string("House banner failed to load: ") + FailMessage(m_Config));
                return;
            }
            Build();
        });
    }

  private:
    void Build() {
        // A strip that is already up is kept, so a second load doesn't stack another on top.
        if (m_View.get() || !engine::Engine::Current()) return;
        engine::Canvas* canvas = engine::Canvas::Create("HouseBanner", 900);
        engine::GameObject& root = canvas->gameObject();
        engine::DontDestroyOnLoad(&root);
        engine::GameObject* strip = engine::CreateUiObject(root, "Strip");
        auto* rt = strip->GetComponent<engine::RectTransform>();
        // Anchor and pivot both sit at bottom centre, so the strip spans 480 units to either side
        // and rises 120 from the screen edge.
        rt->SetAnchors({0.5f, 0}, {0.5f, 0});
        rt->pivot = {0.5f, 0};
        rt->anchoredPosition = {0, 0};
        rt->sizeDelta = {960, 120};
        auto* band = strip->AddComponent<engine::Image>();
        band->color = engine::Color{0.08f, 0.1f, 0.2f, 0.92f};
        band->raycastTarget = true;
        if (!m_Card.icon.empty() && engine::Assets::Exists(m_Card.icon)) {
            engine::GameObject* icon = engine::CreateUiObject(*strip, "Icon");
            auto* irt = icon->GetComponent<engine::RectTransform>();
            irt->SetAnchors({0, 0.5f}, {0, 0.5f});
            irt->anchoredPosition = {70, 0};
            irt->sizeDelta = {100, 100};
            auto* img = icon->AddComponent<engine::Image>();
            img->sprite = engine::MakeSprite(m_Card.icon);
            img->preserveAspect = true;
        }
        engine::GameObject* label = engine::CreateUiObject(*strip, "Headline");
        auto* lrt = label->GetComponent<engine::RectTransform>();
        lrt->SetAnchors({0, 0}, {1, 1});
        // Stretched anchors make this relative to the strip: 960 - 160 leaves 800 units for the
        // headline, and the shift of 60 moves it right to clear the icon.
        lrt->sizeDelta = {-160, 0};
        lrt->anchoredPosition = {60, 0};
        auto* text = label->AddComponent<engine::Text>();
        text->text = m_Card.headline;
        text->fontSize = 44;
        text->raycastTarget = false;
        // Refers to the canvas root rather than the strip, so the destructor removes everything
        // built here.
        m_View = &root;
    }

    HouseAdNetwork::Config m_Config;
    HouseAdCardData m_Card;
    bool m_HasCard;
    engine::Ref<engine::GameObject> m_View;
    std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
};

// Hands a card over as plain data for the game to lay out itself. There is no loading flag, so
// each LoadAd call gets its own answer and its own card. The network is held by reference and must
// outlive the loader.
class HouseNativeLoader : public NativeAdLoader {
  public:
    explicit HouseNativeLoader(HouseAdNetwork& network) : m_Network(network) {}
    void LoadAd(const AdRequest&) override {
        Schedule(m_Network.config().loadDelay, m_Alive, [this] {
            const HouseAdCardData* card = m_Network.NextCard();
            if (m_Network.config().fail || !card) {
                Notify(onAdFailedToLoad, FailMessage(m_Network.config()));
                return;
            }
            auto ad = std::make_shared<NativeAd>();
            ad->headline = card->headline;
            ad->advertiser = card->advertiser;
            ad->body = card->body;
            ad->callToAction = card->callToAction;
            // An empty path leaves the texture unset, and likewise the image list empty below.
            if (!card->icon.empty()) ad->iconTexture = engine::MakeSprite(card->icon);
            if (!card->art.empty()) ad->imageTextures.push_back(engine::MakeSprite(card->art));
            ad->adChoicesLogoTexture = engine::MakeSprite("art/ui/icon_star.svg");
            Notify(onUnifiedNativeAdLoaded, ad);
        });
    }

  private:
    HouseAdNetwork& m_Network;
    std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
};

}  // namespace

HouseAdNetwork::HouseAdNetwork(Config config) : m_Config(std::move(config)) {}

std::unique_ptr<HouseAdNetwork> HouseAdNetwork::FromSettings(const engine::Settings& settings) {
    Config config;
    config.fail = settings.String("ads") == "off";
    // The setting is in milliseconds and the config in seconds, so the default is converted on the
    // way in and the result on the way out: 1500 becomes 1.5, and a negative value becomes 0.
    int delayMs = settings.Int("adsLoadDelayMs", static_cast<int>(config.loadDelay * 1000));
    config.loadDelay = delayMs < 0 ? 0 : delayMs / 1000.f;
    // With ads off every load fails anyway, so the card file isn't read.
    if (!config.fail) config.cards = LoadCards();
    return std::make_unique<HouseAdNetwork>(std::move(config));
}

std::vector<HouseAdCardData> HouseAdNetwork::LoadCards(const std::string& relativePath) {
    std::vector<HouseAdCardData> cards;
    if (!engine::Assets::Exists(relativePath)) {
        engine::Log::Warning("House ads: no " + relativePath + ", no cards");
        return cards;
    }
    // Exceptions are turned off: malformed text gives a discarded value, which fails the is_object
    // test below and ends in an empty list.
    nlohmann::json doc = nlohmann::json::parse(engine::Assets::ReadText(relativePath), nullptr, false);
    if (!doc.is_object() || !doc.contains("cards") || !doc["cards"].is_array()) {
        engine::Log::Warning("House ads: " + relativePath + " has no \"cards\" list, no cards");
        return cards;
    }
    // A missing key or a value that isn't a string reads as empty text, so an incomplete card is
    // still accepted.
    auto field = [](const nlohmann::json& j, const char* key) {
        auto it = j.find(key);
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    for (const auto& j : doc["cards"]) {
        if (!j.is_object()) continue;
        // Filled by position, so this order must match the member order of HouseAdCardData.
        HouseAdCardData card{field(j, "headline"),     field(j, "advertiser"), field(j, "body"),
                             field(j, "callToAction"), field(j, "art"),        field(j, "icon")};
        cards.push_back(std::move(card));
    }
    return cards;
}

void HouseAdNetwork::Tick() {
    auto& queue = Queue();
    // Read once for the whole pass. At 10.0 an answer due at 9.8 runs and one due at 10.5 stays
    // queued.
    const double now = engine::Time::unscaledTime;
    // Answers may schedule more; take the due ones out first.
    std::vector<Pending> due;
    for (auto it = queue.begin(); it != queue.end();) {
        if (it->alive.expired()) {
            it = queue.erase(it);
        } else if (it->due <= now) {
            due.push_back(std::move(*it));
            it = queue.erase(it);
        } else {
            ++it;
        }
    }
    // The token is tested again because an earlier answer in this same pass may have destroyed or
    // disposed the advert.
    for (auto& p : due)
        if (!p.alive.expired()) p.fn();
}

void HouseAdNetwork::ResetAll() {
    // Clears state shared by all network objects: waiting answers are discarded unrun, the match
    // callback is removed, and a visible card is destroyed at once if the engine is still running.
    Queue().clear();
    matchInPlay = {};
    if (auto* view = HouseAdView::Current(); view && engine::Engine::Current())
        engine::Engine::Get().DestroyImmediate(&view->gameObject());
}

bool HouseAdNetwork::IsCardShowing() {
    return HouseAdView::Current() != nullptr;
}

void HouseAdNetwork::Initialize(const std::string&) {
    m_Initialized = true;
}

const HouseAdCardData* HouseAdNetwork::NextCard() {
    if (m_Config.cards.empty()) return nullptr;
    // The remainder makes the cards go round: with three cards, counts 2, 3 and 4 give the third,
    // first and second. The pointer leads into m_Config.cards, so adverts copy the card instead of
    // keeping it.
    const HouseAdCardData* card = &m_Config.cards[m_NextCard % m_Config.cards.size()];
    ++m_NextCard;
    return card;
}

std::unique_ptr<InterstitialAd> HouseAdNetwork::CreateInterstitial(const std::string&) {
    // The card is dealt at creation, so an interstitial that never loads still uses up its turn.
    return std::make_unique<HouseInterstitial>(m_Config, NextCard());
}

RewardBasedVideoAd& HouseAdNetwork::RewardBasedVideo() {
    // Created on first use and then shared: every caller gets the same object, along with its
    // loaded state and the handlers set on it.
    if (!m_Video) m_Video = std::make_unique<HouseVideo>(*this);
    return *m_Video;
}

std::unique_ptr<BannerView> HouseAdNetwork::CreateBanner(const std::string&) {
    return std::make_unique<HouseBanner>(m_Config, NextCard());
}

std::unique_ptr<NativeAdLoader> HouseAdNetwork::CreateNativeAdLoader(const std::string&) {
    return std::make_unique<HouseNativeLoader>(*this);
}
