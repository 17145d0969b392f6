/*
 * Builds a full-screen advert card out of UI objects, runs its timers and hands control back when
 * it ends. Show creates the canvas, stops game time and records the view in s_Current, which
 * admits one card at a time. OnUpdate then counts real seconds, pays a rewarded card and reveals
 * the close button, whose click leads to Close. Close and OnDestroy share the saved time scale and
 * the closed flag, so the scale is given back once, whichever way the card ends. A separate clock
 * object keeps the network's timers ticking.
 */
#include "game/ads/HouseAdView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

engine::Ref<HouseAdView> s_Current;
engine::Ref<HouseAdClock> s_Clock;

// Puts both anchors on the same point, so size is the object's own size and pos is an offset from
// that point of the parent.
engine::GameObject* Ui(engine::GameObject& parent, const char* name, engine::Vec2 anchor, engine::Vec2 pos,
                       engine::Vec2 size) {
    engine::GameObject* go = engine::CreateUiObject(parent, name);
    auto* rt = go->GetComponent<engine::RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return go;
}

engine::Text* Label(engine::GameObject& parent, const char* name, const std::string& text, float size,
                    engine::Vec2 pos, engine::Vec2 box) {
    auto* t = Ui(parent, name, {0.5f, 0.5f}, pos, box)->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->outlineColor = engine::Color{0.122f, 0.133f, 0.2f, 1};
    // The outline grows with the text but never drops below 2: size 84 gives 5.04, while size 30
    // would give 1.8 and gets 2.
    t->outlineWidth = std::max(2.f, size * 0.06f);
    t->raycastTarget = false;
    t->shrinkToFit = true;  // the card's words come from the advert's data
    return t;
}

}  // namespace

void HouseAdClock::Ensure() {
    // Repeated calls keep the one clock. Without a running engine nothing is made, and a later
    // call can still create it.
    if (s_Clock.get() || !engine::Engine::Current()) return;
    engine::GameObject* go = engine::Engine::Get().CreateGameObject("HouseAdClock");
    engine::DontDestroyOnLoad(go);
    s_Clock = go->AddComponent<HouseAdClock>();
}

HouseAdView* HouseAdView::Current() {
    return s_Current.get();
}

// Both refusals come before any object is made, so a false result leaves game time untouched and
// neither callback of the options is called.
bool HouseAdView::Show(const HouseAdCardData& card, Options options) {
    if (!engine::Engine::Current() || s_Current.get()) return false;
    if (card.art.empty() || !engine::Assets::Exists(card.art)) return false;

    engine::Canvas* canvas = engine::Canvas::Create("HouseAdCard", 1000);
    engine::GameObject& root = canvas->gameObject();
    engine::DontDestroyOnLoad(&root);
    // The dimmer takes every pointer: nothing behind the card can be pressed.
    engine::GameObject* dim = engine::CreateUiObject(root, "Dim");
    dim->GetComponent<engine::RectTransform>()->StretchToParent();
    dim->AddComponent<engine::Image>()->color = engine::Color{0.03f, 0.04f, 0.1f, 0.94f};

    engine::GameObject* panel = Ui(root, "Card", {0.5f, 0.5f}, {0, 0}, {1500, 900});
    panel->AddComponent<engine::Image>()->color = engine::Color{0.16f, 0.42f, 0.86f, 1};
    auto* art = Ui(*panel, "Art", {0.5f, 0.5f}, {-330, -20}, {620, 620})->AddComponent<engine::Image>();
    art->sprite = engine::MakeSprite(card.art);
    art->preserveAspect = true;
    art->raycastTarget = false;
    Label(*panel, "Headline", card.headline, 84, {330, 200}, {760, 140});
    Label(*panel, "Body", card.body, 44, {330, 20}, {760, 220});
    Label(*panel, "CallToAction", card.callToAction, 56, {330, -190}, {600, 100});
    Label(*panel, "Advertiser", card.advertiser, 30, {-600, 410}, {300, 50});

    // The view sits on the canvas root, so destroying its own object in Close takes the whole card
    // with it.
    auto* view = root.AddComponent<HouseAdView>();
    view->m_Options = std::move(options);
    view->countdown = Label(*panel, "Countdown", "", 40, {0, 390}, {700, 70});

    engine::GameObject* close = Ui(*panel, "ButtonClose", {1, 1}, {-60, -60}, {100, 100});
    close->AddComponent<engine::Image>()->sprite = engine::MakeSprite("art/ui/button_round_red.svg");
    auto* icon = Ui(*close, "Icon", {0.5f, 0.5f}, {0, 0}, {60, 60})->AddComponent<engine::Image>();
    icon->sprite = engine::MakeSprite("art/ui/icon_close.svg");
    icon->raycastTarget = false;
    auto* button = close->AddComponent<engine::Button>();
    engine::Ref<HouseAdView> self(view);
    button->onClick.AddListener([self] {
        if (auto* v = self.get()) v->Close();
    });
    // Hidden until OnUpdate finds that closeDelay has passed.
    close->SetActive(false);
    view->closeButton = close;

    // Game time stands while the card covers the screen.
    view->m_SavedTimeScale = engine::Time::timeScale;
    // The old scale must be stored before this line; otherwise the card would save 0 and the game
    // would stay frozen after closing.
    engine::Time::timeScale = 0;
    s_Current = view;
    return true;
}

void HouseAdView::OnUpdate() {
    if (m_Closed) return;
    // Unscaled time is needed here because the card itself has set the time scale to 0.
    m_Elapsed += engine::Time::unscaledDeltaTime;
    const bool rewarded = m_Options.videoLength > 0;
    if (rewarded && !m_Paid && m_Elapsed >= m_Options.videoLength) {
        // Set before the callback runs, so the reward is paid once however many frames follow.
        m_Paid = true;
        if (auto paid = m_Options.onRewarded) paid();
    }
    if (auto* go = closeButton.get(); go && !go->activeSelf() && m_Elapsed >= m_Options.closeDelay)
        go->SetActive(true);
    // An unpaid rewarded card counts to its reward, any other to its close button. With
    // videoLength 5 and 3.2 seconds elapsed, 1.8 are left, rounded up to "Reward in 2". Once paid,
    // a closeDelay of 2 is already past and the text goes empty.
    const float end = rewarded && !m_Paid ? m_Options.videoLength : m_Options.closeDelay;
    if (auto* t = countdown.get()) {
        const float left = end - m_Elapsed;
        const std::string seconds = std::to_string(static_cast<int>(std::ceil(left)));
        t->text = left <= 0 ? "" : rewarded && !m_Paid ? "Reward in " + seconds : seconds;
    }
}

// The time scale and s_Current are released before onClosed runs, so that callback may show
// another card, which then saves the game's real scale and not 0.
void HouseAdView::Close() {
    if (m_Closed) return;
    m_Closed = true;
    engine::Time::timeScale = m_SavedTimeScale;
    if (s_Current.get() == this) s_Current.reset();
    engine::Destroy(&gameObject());
    if (auto closed = m_Options.onClosed) closed();
}

void HouseAdView::OnDestroy() {
    // Torn down without a close (a reset run): give the time back all the same.
    if (!m_Closed) engine::Time::timeScale = m_SavedTimeScale;
    // The comparison keeps a closed card's late teardown from clearing a newer card that has taken
    // its place.
    if (s_Current.get() == this) s_Current.reset();
}
