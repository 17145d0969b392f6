/*
 * Exercises the advert managers on a bare engine against a house network whose delay, failure and
 * card each test chooses. The usual path is to install a network, add a manager, tick so that its
 * first start requests an advert, then let enough simulated time pass for the answer. Results are
 * read from the card on show, the log, the game's time scale and the tournament key count. The
 * network and the reachability override are shared by the whole process, so the fixture sets them
 * up for each test and resets the network afterwards.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TestProcess.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "engine/store/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/ads/AdReachability.h"
#include "game/ads/AdmobManager.h"
#include "game/ads/AdmobManager1.h"
#include "game/ads/FacebookAdManager.h"
#include "game/ads/HouseAdNetwork.h"
#include "game/ads/HouseAdView.h"
#include "game/ads/NativeAdsMethod.h"
#include "game/ads/NativeAdsMethod1.h"
#include "game/common/GameConfig.h"
#include "game/tournament/PanelGetMoreKey.h"
#include "game/tournament/TournamentController.h"

namespace {

constexpr float kDt = 1.f / 60.f;

// The values go in by position, so they must follow the field order of HouseAdCardData. The art
// can be swapped for a picture that does not exist.
HouseAdCardData Card(const char* art = "art/ui/icon_trophy.svg") {
    return {"Win the Cup!", "Pitchside", "Enter the tournament.", "Play", art, "art/ui/icon_trophy.svg"};
}

// The managers on a bare engine at 60 frames per second, with the house network answering after
// `delay` seconds and the network reachable unless a test says otherwise.
class AdvertsTest : public GameProcessTest {
  protected:
    void SetUp() override {
        GameProcessTest::SetUp();
        engine = std::make_unique<engine::Engine>();
        Network(1.f);
        AdReachability::Override(true);
    }
    void TearDown() override {
        HouseAdNetwork::ResetAll();
        engine.reset();
        GameProcessTest::TearDown();
    }
    // Installs two separate networks with the same settings. A test that needs other settings
    // calls this again before adding its manager. With a single card in the list, the test knows
    // which one will be served.
    void Network(float delay, bool fail = false, HouseAdCardData card = Card()) {
        HouseAdNetwork::Config c;
        c.fail = fail;
        c.loadDelay = delay;
        // The waits in the tests are measured against these two: 2.2 s is just past closeDelay, 3
        // s lies between the two, and 5.2 s is just past videoLength.
        c.closeDelay = 2;
        c.videoLength = 5;
        c.cards = {card};
        AdNetworks::Install(std::make_unique<HouseAdNetwork>(c), std::make_unique<HouseAdNetwork>(c));
    }
    void Seconds(float s) {
        // Rounds to the nearest whole tick: 1.2 s gives 72 ticks, enough for the usual one-second
        // load to answer.
        for (int i = 0, n = static_cast<int>(s * 60.f + 0.5f); i < n; ++i) engine->Tick(kDt);
    }
    template <class T>
    T* Add(const char* name) {
        return engine->CreateGameObject(name)->AddComponent<T>();
    }
    static void CloseCard() {
        // A fatal assertion leaves only this helper, so the calling test carries on after it
        // fails; the check still keeps Close from being called on null.
        ASSERT_NE(HouseAdView::Current(), nullptr);
        HouseAdView::Current()->Close();
    }

    std::unique_ptr<engine::Engine> engine;
};

TEST_F(AdvertsTest, StartupInterstitialFollowsReachabilityAndTheSixSecondRule) {
    // The overlay and the card are sampled 5, 6.5 and 7.5 seconds after the interstitial is asked
    // for, on both sides of the six-second limit and of a seven-second load.
    struct Case {
        bool reachable;
        float delay;
        bool overlayAt5, overlayAt65, cardAt65, cardAt75;
    };
    // Unreachable, nothing appears. With a 7 s load the overlay is still up at 5 s, gone by 6.5 s,
    // and the card shows by 7.5 s. With a 1 s load the overlay is gone by 5 s and the card is up
    // by 6.5 s.
    for (Case c : {Case{false, 1, false, false, false, false}, Case{true, 7, true, false, false, true},
                   Case{true, 1, false, false, true, true}}) {
        SCOPED_TRACE(testing::Message() << "reachable " << c.reachable << ", delay " << c.delay);
        // The second case ends with its card still showing, so each round starts from a reset
        // network.
        HouseAdNetwork::ResetAll();
        Network(c.delay);
        AdReachability::Override(c.reachable);
        engine::GameObject* root = engine->CreateGameObject("FacebookAdManager");
        engine::GameObject* overlay = root->CreateChild("Overlay");
        overlay->SetActive(false);
        root->AddComponent<FacebookAdManager>();
        // Gives the manager its first start before it is asked to show anything.
        engine->Tick(kDt);
        FacebookAdManager::Instance()->ShowInterstitial();
        Seconds(5);
        EXPECT_EQ(overlay->activeSelf(), c.overlayAt5);
        Seconds(1.5f);
        EXPECT_EQ(overlay->activeSelf(), c.overlayAt65);
        EXPECT_EQ(HouseAdNetwork::IsCardShowing(), c.cardAt65);
        Seconds(1);
        EXPECT_EQ(HouseAdNetwork::IsCardShowing(), c.cardAt75);
        EXPECT_FALSE(overlay->activeSelf());
        if (c.cardAt75) {
            EXPECT_TRUE(engine::Log::Contains("Show Ads"));
        }
        // Destroyed at once, so the next round's Instance() cannot find this manager.
        engine->DestroyImmediate(root);
    }
}

// Follows one interstitial from request to close, then a second one under adTest. Only a tick has
// passed at the first ShowDue, so nothing is loaded and the advert is remembered through fullShow.
TEST_F(AdvertsTest, MatchInterstitialShowsWhenDueAndLoadedAndNeverUnderAdTest) {
    auto* ads = Add<AdmobManager1>("AdmobManager1");
    engine->Tick(kDt);  // first start requests one
    // A result before it has loaded: stays due.
    AdmobManager1::ShowDue();
    EXPECT_TRUE(ads->fullShow);
    EXPECT_FALSE(HouseAdNetwork::IsCardShowing());
    Seconds(1.2f);
    EXPECT_TRUE(engine::Log::Contains("Tovik+ HandleAdLoaded event received"));
    // The next match start shows it and holds game time while it shows.
    ads->ShowAd();
    EXPECT_FALSE(ads->fullShow);
    EXPECT_TRUE(HouseAdNetwork::IsCardShowing());
    EXPECT_EQ(engine::Time::timeScale, 0.f);
    // Ticks still count while the time scale is 0; this wait takes the card past its two-second
    // closeDelay.
    Seconds(2.2f);
    CloseCard();
    // Game time is back as soon as the card closes, while the closed event is looked for only
    // after another tick.
    EXPECT_EQ(engine::Time::timeScale, 1.f);
    engine->Tick(kDt);
    EXPECT_TRUE(engine::Log::Contains("HandleAdClosed event received"));
    EXPECT_FALSE(ads->IsInterstitialLoaded());  // not reloaded on its own

    ads->adTest = true;
    // The closed interstitial was not replaced, so a new one has to be requested. Under adTest it
    // loads as usual, but three due calls neither show it nor use it up.
    AdmobManager1::RequestIfNeeded();
    Seconds(1.2f);
    for (int i = 0; i < 3; ++i) AdmobManager1::ShowDue();
    EXPECT_FALSE(HouseAdNetwork::IsCardShowing());
    EXPECT_TRUE(ads->IsInterstitialLoaded());
}

// The first half checks that a refused show keeps the loaded advert. The second shows that same
// advert, whose picture is missing: within one tick the card must be gone, the closed event
// reported and game time running again.
TEST_F(AdvertsTest, NoCardCoversAMatchInPlayAndACardThatCannotDrawClosesItself) {
    Network(0.5f, false, Card("art/ui/no_such_picture.svg"));
    auto* ads = Add<AdmobManager1>("AdmobManager1");
    Seconds(1);
    bool inPlay = true;
    // The hook reads inPlay by reference, so changing the variable below changes its answer.
    HouseAdNetwork::matchInPlay = [&] { return inPlay; };
    AdmobManager1::ShowDue();
    EXPECT_FALSE(HouseAdNetwork::IsCardShowing());
    EXPECT_TRUE(ads->IsInterstitialLoaded());
    inPlay = false;
    ads->ShowAd();
    engine->Tick(kDt);
    EXPECT_FALSE(HouseAdNetwork::IsCardShowing());
    EXPECT_TRUE(engine::Log::Contains("HandleAdClosed event received"));
    EXPECT_EQ(engine::Time::timeScale, 1.f);
}

// Wires the key panel to the rewarded video manager through two callbacks, with one button shared
// by both. The key count starts at 0, so the tests can compare absolute numbers, and the closing
// tick gives the components their first start.
class RewardedVideoTest : public AdvertsTest {
  protected:
    void SetUp() override {
        AdvertsTest::SetUp();
        engine::GameObject* go = engine->CreateGameObject("PanelGetMoreKey");
        button = go->CreateChild("ButtonVideoAds")->AddComponent<engine::Button>();
        panel = go->AddComponent<PanelGetMoreKey>();
        panel->buttonVideoAds = button;
        ads = Add<AdmobManager>("AdmobManager");
        ads->getKey = button;
        panel->isRewardedVideoLoaded = [this] { return ads->IsLoaded(); };
        panel->showRewardedVideo = [this] { ads->ShowRewardAdd(); };
        TournamentController::CurrentKeyTournament(0);
        engine->Tick(kDt);
    }
    engine::Button* button = nullptr;
    PanelGetMoreKey* panel = nullptr;
    AdmobManager* ads = nullptr;
};

TEST_F(RewardedVideoTest, ButtonIsInteractableOnlyWhileAVideoIsLoaded) {
    EXPECT_FALSE(button->interactable);
    Seconds(1.2f);
    EXPECT_TRUE(button->interactable);
    // Watching uses up the loaded video, so by the next tick the button must be off again.
    panel->WatchVideoToGetKey();
    engine->Tick(kDt);
    EXPECT_FALSE(button->interactable);
}

TEST_F(RewardedVideoTest, ClosingEarlyGrantsNothingAndTheNextVideoLoads) {
    Seconds(1.2f);
    panel->WatchVideoToGetKey();
    // Three seconds is past the closeDelay of 2 but short of the videoLength of 5, so the card
    // closes with no reward earned.
    Seconds(3);
    CloseCard();
    EXPECT_EQ(TournamentController::CurrentKeyTournament(), 0);
    EXPECT_FALSE(ads->reward);
    // The next video is requested without the test asking for it, and 1.2 s covers its one-second
    // load.
    Seconds(1.2f);
    EXPECT_TRUE(ads->IsLoaded());
}

TEST_F(RewardedVideoTest, AVideoWatchedToTheEndPaysOneKeyOnceHoweverOftenItReports) {
    Seconds(1.2f);
    panel->WatchVideoToGetKey();
    Seconds(5.2f);
    EXPECT_EQ(TournamentController::CurrentKeyTournament(), 1);
    // The count goes back to 0 so that a second payment would show. Both extra reports come while
    // the card is still open, and neither may add a key.
    TournamentController::CurrentKeyTournament(0);
    ads->HandleRewardBasedVideoRewarded();
    ads->HandleRewardBasedVideoRewarded();
    EXPECT_EQ(TournamentController::CurrentKeyTournament(), 0);
    EXPECT_FALSE(ads->reward);
    CloseCard();
}

TEST_F(RewardedVideoTest, AFailedLoadRetriesAtOnceWhileReachable) {
    HouseAdNetwork::ResetAll();
    Network(0.5f, true);
    // The manager still holds the video of the network installed in SetUp; clearing it lets
    // OnStart take one from the failing network.
    ads->rewardBasedVideo = nullptr;
    ads->OnStart();  // takes the failing network's video
    Seconds(1.6f);   // failed three times, asked again each time
    EXPECT_FALSE(button->interactable);
    AdReachability::Override(false);
    Seconds(1);
    EXPECT_FALSE(ads->IsLoaded());
}

TEST_F(AdvertsTest, NativeAdvertFallsBackWithoutAHeadline) {
    struct Case {
        const char* headline;
        bool native, other;
    };
    for (Case c : {Case{"Win the Cup!", true, false}, Case{"", false, true}}) {
        SCOPED_TRACE(c.headline);
        HouseAdCardData card = Card();
        card.headline = c.headline;
        Network(0.5f, false, card);
        engine::GameObject* panel = engine->CreateGameObject("Panel");
        engine::GameObject* native = panel->CreateChild("Native");
        engine::GameObject* headline = native->CreateChild("Headline");
        headline->AddComponent<engine::Text>();
        engine::GameObject* other = panel->CreateChild("Other");
        auto* ad = panel->AddComponent<NativeAdsMethod1>();
        ad->nativeObject = native;
        ad->headlines = headline;
        ad->callToAction = native;
        ad->other = other;
        // Hidden before the first tick, so finding it active later means the advert component
        // turned it on.
        native->SetActive(false);
        Seconds(1);
        // The load succeeds in both cases; what differs is whether the native object or the other
        // one ends up showing.
        EXPECT_TRUE(engine::Log::Contains("Unified Native Ad Loaded"));
        EXPECT_EQ(native->activeSelf(), c.native);
        EXPECT_EQ(other->activeSelf(), c.other);
        if (c.native) {
            EXPECT_EQ(headline->GetComponent<engine::Text>()->text, c.headline);
        }
        engine->DestroyImmediate(panel);
    }
}

TEST_F(AdvertsTest, BigNativeAdvertAsksOnEveryEnableAndHidesWithoutAnAdvertiser) {
    HouseAdCardData card = Card();
    card.advertiser = "";
    Network(0.5f, false, card);
    engine::GameObject* panel = engine->CreateGameObject("Panel");
    engine::GameObject* native = panel->CreateChild("Native");
    engine::GameObject* big = native->CreateChild("BigImage");
    auto* ad = panel->AddComponent<NativeAdsMethod>();
    ad->nativeObject = native;
    ad->bigImage = big;
    ad->callToAction = native;
    native->SetActive(false);
    Seconds(1);
    EXPECT_FALSE(native->activeSelf());
    // The test never adds a RawImage, so the advert component must have done so, and the art
    // reaches it even though the native object stays hidden.
    ASSERT_TRUE(big->GetComponent<engine::RawImage>());
    EXPECT_EQ(big->GetComponent<engine::RawImage>()->texturePath, card.art);

    // With the log emptied, the message found below can only come from the request made by the
    // second enable.
    engine::Log::Clear();
    panel->SetActive(false);
    panel->SetActive(true);
    Seconds(1);
    EXPECT_TRUE(engine::Log::Contains("Unified Native Ad Loaded"));
}

TEST_F(AdvertsTest, AdsOffInTheSettingsFailsEveryLoad) {
    engine::Settings settings;
    settings.Set("ads", "off");
    settings.Set("adsLoadDelayMs", 100);
    AdNetworks::Install(HouseAdNetwork::FromSettings(settings), HouseAdNetwork::FromSettings(settings));
    Add<AdmobManager1>("AdmobManager1");
    // The delay is set to 100 ms, so half a second is ample for an answer; the answer is a failure
    // that the manager logs with its reason.
    Seconds(0.5f);
    EXPECT_TRUE(engine::Log::Contains("Tovik+  Ads are off"));
    EXPECT_FALSE(AdmobManager1::Instance()->IsInterstitialLoaded());
}

}  // namespace
