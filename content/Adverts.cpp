/*
 * Creates the advert components, fills in their identifiers from the settings and connects them to
 * the panels that use them. AddAdManagers sets up the interstitial managers and the rule that
 * reports a match in play, while the other functions attach a rewarded video, banner or native
 * strip to an object the caller supplies. Panels receive callbacks that look up the current
 * AdmobManager at the moment of each call, so they hold no pointer to a manager that may be gone.
 * The objects for the loading overlay and the native strip are built first, then handed over
 * hidden.
 */
#include "content/Adverts.h"

#include "content/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/store/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdMobBanner.h"
#include "game/ads/AdmobManager.h"
#include "game/ads/AdmobManager1.h"
#include "game/ads/FacebookAdManager.h"
#include "game/ads/HouseAdNetwork.h"
#include "game/ads/NativeAdsMethod.h"
#include "game/match/GameController.h"
#include "game/tournament/PanelGetMoreKey.h"
#include "game/tournament/PanelResultTournament.h"

namespace {
const engine::Settings& S() {
    return engine::Settings::Get();
}

// Puts the manager on a child of `parent`, so it shares that object's lifetime. Both
// rewarded-video functions start here and differ in how the reward is delivered.
AdmobManager* RewardedVideo(engine::GameObject& parent) {
    auto* ads = parent.CreateChild("AdmobManager")->AddComponent<AdmobManager>();
    ads->appId = S().String("admobAppId");
    ads->rewardId = S().String("admobRewardId");
    return ads;
}
}  // namespace

void AddAdManagers(engine::Scene& scene) {
    // Evaluated at each call, so it follows whichever GameController currently exists; with none,
    // as outside a match, the answer is false.
    HouseAdNetwork::matchInPlay = [] {
        auto* gc = GameController::s_Instance();
        return gc && gc->State().State() == GameState::Start;
    };

    auto* full = scene.CreateGameObject("AdmobManager1")->AddComponent<AdmobManager1>();
    full->appId = S().String("admobAppId");
    full->fullId = S().String("admobInterstitialId");
    // A missing setting reads as 0 and leaves test mode off; any other number turns it on.
    full->adTest = S().Int("adTest", 0) != 0;

    // A canvas of its own above every scene's UI: the overlay is its first child.
    engine::GameObject* root = scene.CreateGameObject("FacebookAdManager");
    RectOf(*root);
    root->AddComponent<engine::Canvas>()->sortingOrder = 950;
    engine::GameObject* overlay = engine::CreateUiObject(*root, "LoadingOverlay");
    Stretch(*overlay);
    overlay->AddComponent<engine::Image>()->color = UiStyle::DIM;
    engine::Text* label = MakeText(*overlay, "Text", "Loading...", 72, UiStyle::TEXT, {900, 160});
    Place(label->gameObject(), {0.5f, 0.5f}, {0, 0}, {900, 160});
    // Hidden from the start, after its label has been added.
    overlay->SetActive(false);
    // Added once the overlay is in place, because the overlay has to be the first child of this
    // object.
    auto* startup = root->AddComponent<FacebookAdManager>();
    startup->interstitialId = S().String("facebookInterstitialId");
    startup->testDeviceId = S().String("facebookTestDevice");
}

void AddRewardedVideo(engine::GameObject& parent, PanelGetMoreKey& panel) {
    AdmobManager* ads = RewardedVideo(parent);
    // The button is copied from the panel now, so `buttonVideoAds` must be set before this
    // function is called.
    ads->getKey = panel.buttonVideoAds;
    // Looks the manager up instead of capturing `ads`: without a manager the video counts as not
    // loaded, and the request to show it below does nothing.
    panel.isRewardedVideoLoaded = [] {
        auto* m = AdmobManager::Instance();
        return m && m->IsLoaded();
    };
    panel.showRewardedVideo = [] {
        if (auto* m = AdmobManager::Instance()) m->ShowRewardAdd();
    };
}

void AddDoubleCoinVideo(engine::GameObject& parent, PanelResultTournament& panel) {
    // The returned manager is not needed, because no key button is attached here; the reward
    // arrives through the callback passed to ShowRewardAdd.
    RewardedVideo(parent);
    panel.isRewardedVideoLoaded = [] {
        auto* m = AdmobManager::Instance();
        return m && m->IsLoaded();
    };
    // `onReward` is handed on to the manager. If there is no manager the callback is dropped
    // without being called, so no reward is paid.
    panel.showRewardedVideo = [](std::function<void()> onReward) {
        if (auto* m = AdmobManager::Instance()) m->ShowRewardAdd(std::move(onReward));
    };
}

void AddBanner(engine::GameObject& holder) {
    auto* banner = holder.AddComponent<AdMobBanner>();
    banner->appId = S().String("admobAppId");
    banner->bannerid = S().String("admobBannerId");
}

void AddNativeAd(engine::GameObject& parent, engine::Vec2 position) {
    const engine::Vec2 size{1100, 230};
    engine::Image* band = MakeImage(parent, "NativeAd", "", size);
    band->color = engine::Color{0.08f, 0.1f, 0.2f, 0.92f};
    engine::GameObject& native = band->gameObject();
    Place(native, {0.5f, 0.5f}, position, size);

    // Places a bare UI object relative to the strip's left edge at half height. The call to action
    // and the choice mark use the right side instead, so they would follow that edge if the width
    // changed.
    auto part = [&](const char* name, engine::Vec2 at, engine::Vec2 box) {
        engine::GameObject* go = engine::CreateUiObject(native, name);
        Place(*go, {0, 0.5f}, at, box);
        return go;
    };
    engine::GameObject* big = part("BigImage", {110, 0}, {180, 180});
    engine::GameObject* icon = part("AppIcon", {250, 60}, {70, 70});
    icon->AddComponent<engine::RawImage>();
    // Like `part`, but with an empty text on it. It returns the game object, not the text, because
    // that is what the advert's fields take.
    auto label = [&](const char* name, float fontSize, engine::Vec2 at, engine::Vec2 box) {
        engine::Text* t = MakeText(native, name, "", fontSize, UiStyle::TEXT, box);
        Place(t->gameObject(), {0, 0.5f}, at, box);
        return &t->gameObject();
    };
    engine::GameObject* headline = label("Headline", 38, {560, 70}, {440, 56});
    engine::GameObject* advertiser = label("Advertiser", 24, {560, 28}, {440, 30});
    engine::GameObject* body = label("Body", 24, {560, -45}, {440, 100});
    engine::Image* cta = MakeImage(native, "CallToAction", "art/ui/button_wide_green.svg", {240, 90});
    Place(cta->gameObject(), {1, 0.5f}, {-150, -10}, {240, 90});
    engine::Text* caption = MakeText(cta->gameObject(), "Text", "", 30);
    // Lets the button art stretch to the full 240 by 90 box whatever its own proportions.
    cta->preserveAspect = false;
    engine::Image* choice = MakeImage(native, "AdChoice", "", {36, 36});
    Place(choice->gameObject(), {1, 1}, {-24, -24}, {36, 36});

    // The component sits on `parent`, not on the strip: the strip is switched off below, and a
    // component on it would be switched off too.
    auto* ad = parent.AddComponent<NativeAdsMethod>();
    ad->AppId = S().String("admobAppId");
    ad->adId = S().String("admobNativeId");
    ad->nativeObject = &native;
    ad->appIcon = icon;
    ad->headlines = headline;
    ad->advertiserText = advertiser;
    ad->bodyText = body;
    ad->callToAction = &cta->gameObject();
    ad->text = &caption->gameObject();
    ad->adChoice = &choice->gameObject();
    ad->bigImage = big;
    native.SetActive(false);
}
