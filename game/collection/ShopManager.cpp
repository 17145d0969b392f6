/*
 * Creates the shop's item widgets from the catalogues, turns taps on them into purchases and
 * equips, and animates the coin label. The start-up task registers the event listeners, waits,
 * then fetches the catalogues and builds the widgets, in that order because the widgets are filled
 * from the catalogues. Item callbacks carry only an index, so m_CurrentType, set by the tab event,
 * decides which catalogue that index belongs to. A purchase runs inside the catalogue's SetUnlock,
 * whose event comes back here to start the count-down before the new balance is stored.
 */
#include "game/collection/ShopManager.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/collection/DataCommon.h"
#include "game/collection/Wallet.h"
#include "game/common/EventDispatcher.h"
#include "game/shell/SoundManager.h"

namespace {

// Falls back to a Graphic on the button's own object when no target graphic is set; an empty
// reference is skipped, so list slots may be unfilled.
void Tint(const engine::Ref<engine::Button>& button, engine::Color color) {
    engine::Button* b = button.get();
    if (!b) return;
    engine::Graphic* g = b->targetGraphic.get();
    if (!g) g = b->GetComponent<engine::Graphic>();
    if (g) g->color = color;
}

void PlayTap() {
    if (auto* sm = SoundManager::s_Instance()) sm->PlayOnShoot(SoundType::MenuTap);
}

}  // namespace

// The catalogues are distinct types, so `f` must be generic. The comma expression runs it, drops
// its result and returns true. False also covers a catalogue not fetched yet, which is why callers
// preset their result before the call.
template <class F>
bool ShopManager::WithCatalogue(ElementType type, F&& f) const {
    switch (type) {
        case ElementType::Skill:
            if (auto* c = m_SkillData.get()) return f(*c), true;
            break;
        case ElementType::Stadium:
            if (auto* c = m_StadiumData.get()) return f(*c), true;
            break;
        case ElementType::Character:
            if (auto* c = m_HeadData.get()) return f(*c), true;
            break;
        case ElementType::Shoes:
            if (auto* c = m_ShoeData.get()) return f(*c), true;
            break;
        case ElementType::Ball:
            if (auto* c = m_BallData.get()) return f(*c), true;
            break;
        default:
            break;
    }
    return false;
}

void ShopManager::OnCreate() {
    s_Instance = this;
}

void ShopManager::OnStart() {
    StartTask(StartShop());
}

engine::FrameTask ShopManager::StartShop() {
    if (auto* sm = SoundManager::s_Instance()) sm->PlaySound(SoundType::BG, true);
    if (engine::Button* home = btnHome.get()) {
        engine::Ref<ShopManager> self(this);
        // The click holds a Ref, not `this`, and checks on each click that the shop still exists.
        home->onClick.AddListener([self] {
            if (ShopManager* shop = self.get()) shop->CloseShop();
        });
    }
    ShowTotalCoin();
    auto& events = EventDispatcher::Instance();
    events.RegisterListener(EventID::SwitchTab, {this, &ShopManager::ActiveCurrentTab});
    events.RegisterListener(EventID::ActiveBuySuccess, {this, &ShopManager::AnimSetScore});
    events.RegisterListener(EventID::ShowTotalCoinInShop, {this, &ShopManager::ShowTotalCoin});
    // BuyItem is overloaded, so the cast picks the form taking a boxed value. OnDestroy repeats
    // the same cast to name the same method.
    events.RegisterListener(
        EventID::BuyItemShop,
        {this, static_cast<void (ShopManager::*)(const std::any&)>(&ShopManager::BuyItem)});
    m_Listening = true;
    m_IsGenerate.fill(false);

    // The listeners are already live during this wait, but the catalogues are fetched only after
    // it.
    co_await engine::WaitForSeconds{m_TimeDelays};

    for (auto& button : listButtonShop) Tint(button, TAB_IDLE);
    if (!listButtonShop.empty()) Tint(listButtonShop[0], TAB_CURRENT);
    SyncData();
}

void ShopManager::OnDestroy() {
    // Another shop created later may have taken over the instance; only the current holder clears
    // it.
    if (s_Instance.get() == this) s_Instance.reset();
    // Nothing to remove if the shop goes before its start-up task registered, or if no dispatcher
    // exists.
    if (!m_Listening || !EventDispatcher::HasInstance()) return;
    auto& events = EventDispatcher::Instance();
    events.RemoveListener(EventID::SwitchTab, {this, &ShopManager::ActiveCurrentTab});
    events.RemoveListener(EventID::ActiveBuySuccess, {this, &ShopManager::AnimSetScore});
    events.RemoveListener(EventID::ShowTotalCoinInShop, {this, &ShopManager::ShowTotalCoin});
    events.RemoveListener(EventID::BuyItemShop,
                          {this, static_cast<void (ShopManager::*)(const std::any&)>(&ShopManager::BuyItem)});
}

void ShopManager::OnLateUpdate() {
    // The balance can change outside the shop (a key bought with coins): opening it shows the
    // balance as it is, unless a count-down is on its way there.
    bool open = panelShop && panelShop->gameObject().activeInHierarchy();
    if (open && !m_PanelWasOpen && !IsTaskRunning(m_CountDown)) ShowTotalCoin();
    // Kept for the next frame, so the refresh happens when the panel goes from hidden to visible
    // and not on each frame it stays open.
    m_PanelWasOpen = open;
}

void ShopManager::SyncData() {
    DataCommon* data = DataCommon::s_Instance();
    if (!data) engine::Log::Warning("ShopManager: no DataCommon, the shop stays empty");
    m_HeadData = data ? data->GetSkinByType<HeadSkinManager>() : nullptr;
    m_BallData = data ? data->GetSkinByType<BallManager>() : nullptr;
    m_SkillData = data ? data->GetSkinByType<SkillManager>() : nullptr;
    m_ShoeData = data ? data->GetSkinByType<ShoeSkinManager>() : nullptr;
    m_StadiumData = data ? data->GetSkinByType<StadiumManager>() : nullptr;
    GenerateElement();
}

int ShopManager::DetectedLengthShopItem(ElementType type) const {
    int length = 0;
    WithCatalogue(type, [&](const auto& catalogue) { length = catalogue.Length(); });
    return length;
}

// Can be called again: tabs already built are skipped. The slot number is the ElementType value,
// and slots without a catalogue get length 0 and no widgets.
void ShopManager::GenerateElement() {
    if (listItemShop.size() < TAB_SLOTS) listItemShop.resize(TAB_SLOTS);
    for (int i = 0; i < TAB_SLOTS; ++i) {
        if (m_IsGenerate[i]) continue;
        const auto tab = static_cast<ElementType>(i);
        m_ShopLength = DetectedLengthShopItem(tab);
        engine::GameObject* container =
            i < static_cast<int>(listLocalItemShop.size()) ? listLocalItemShop[i].get() : nullptr;
        // Only a tab that has items needs a template and a container. It is skipped without being
        // marked, so a later call tries it again.
        if (m_ShopLength > 0 && (!itemBase || !container)) {
            engine::Log::Warning("ShopManager: tab " + std::to_string(i) +
                                 " has no item template or container");
            continue;
        }
        WithCatalogue(tab, [&](const auto& catalogue) {
            for (int index = 0; index < m_ShopLength; ++index) {
                engine::GameObject* go = itemBase->Instantiate(container, false);
                go->transform().SetLocalPosition({0, 0, 0});
                go->transform().SetLocalEulerAngles({0, 0, 0});
                go->transform().SetLocalScale({1, 1, 1});
                auto* item = go->GetComponent<ShopItemInfo>();
                if (!item) {
                    engine::Log::Warning("ShopManager: the item template carries no ShopItemInfo");
                    engine::Destroy(go);
                    // Leaves only the lambda, ending this tab; the outer loop goes on with the
                    // next one.
                    return;
                }
                engine::Ref<ShopManager> self(this);
                item->OnBuy = [self](int idx) {
                    if (ShopManager* shop = self.get()) shop->CheckUserBuy(idx);
                };
                item->OnPreview = [self](int idx) {
                    if (ShopManager* shop = self.get()) shop->PreviewItem(idx);
                };
                // GetData returns null only for an empty catalogue, and the loop body does not run
                // for one.
                item->Parse(tab, *catalogue.GetData(index), index, index == catalogue.CurrentIndex());
                // Appended in catalogue order, so a widget's position equals its item index;
                // Widget and BuyItem rely on that.
                listItemShop[i].itemShop.emplace_back(item);
            }
        });
        m_IsGenerate[i] = true;
    }
}

// Lets only owned items through, for which SetUnlock just moves the selection. A locked index is
// ignored here; buying goes through BuyItem itself.
void ShopManager::CheckUserBuy(int index) {
    if (CheckUnlock(index)) BuyItem(index);
}

bool ShopManager::CheckUnlock(int index) const {
    bool unlocked = false;
    WithCatalogue(m_CurrentType, [&](const auto& catalogue) { unlocked = catalogue.IsUnlocked(index); });
    return unlocked;
}

// Strict about ranges, unlike the catalogue's GetData, which answers with item 0 for an index
// outside the list.
ShopItemInfo* ShopManager::Widget(ElementType tab, int index) const {
    int t = static_cast<int>(tab);
    if (t < 0 || t >= static_cast<int>(listItemShop.size())) return nullptr;
    const auto& items = listItemShop[t].itemShop;
    if (index < 0 || index >= static_cast<int>(items.size())) return nullptr;
    return items[index].get();
}

void ShopManager::BuyItem(const std::any& param) {
    BuyItem(EventDispatcher::Unbox<int>(param, -1));
}

void ShopManager::BuyItem(int idx) {
    const ElementType tab = m_CurrentType;
    bool owned = false;
    WithCatalogue(tab, [&](auto& catalogue) {
        catalogue.SetUnlock(idx);
        // Read back after the attempt, so it is true for an item owned before or just bought. With
        // a price of 300 and a balance of 200 nothing is bought and it stays false.
        owned = catalogue.IsUnlocked(idx);
        catalogue.SetCurrentIndex(idx);
    });
    if (ShopItemInfo* item = Widget(tab, idx)) {
        // Must be set before the loop below, which reads this flag to choose the widgets it
        // refreshes.
        item->isItemUnlocked = owned;
        item->ShowLocked(!owned);
    }
    if (owned) PreviewItem(idx);

    int t = static_cast<int>(tab);
    if (t < 0 || t >= static_cast<int>(listItemShop.size())) return;
    const auto& items = listItemShop[t].itemShop;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        ShopItemInfo* item = items[i].get();
        // Covers all owned widgets, so the item equipped before loses its look as the new one
        // gains it. On the skill tab the equipped look is not used.
        if (item && item->isItemUnlocked) item->ShowOwned(i == idx && tab != ElementType::Skill);
    }
}

// Clears the highlight on the whole tab before setting one, so at most one item is highlighted.
// Only heads, shoes and balls go on to change the character preview.
void ShopManager::PreviewItem(int index) {
    const ElementType tab = m_CurrentType;
    int t = static_cast<int>(tab);
    if (t >= 0 && t < static_cast<int>(listItemShop.size()))
        for (const auto& item : listItemShop[t].itemShop)
            if (ShopItemInfo* w = item.get()) w->ShowSelected(false);
    if (ShopItemInfo* item = Widget(tab, index)) item->ShowSelected(true);

    CharacterPreview* preview = characterPreview.get();
    if (!preview) return;
    switch (tab) {
        case ElementType::Character:
            if (auto* heads = m_HeadData.get(); heads && preview->head)
                if (HeadData* head = heads->GetData(index)) preview->head->sprite = head->Head();
            break;
        case ElementType::Shoes:
            preview->ChangeShoes(index);
            break;
        case ElementType::Ball:
            if (auto* balls = m_BallData.get(); balls && preview->ball)
                if (BallData* ball = balls->GetData(index)) preview->ball->sprite = ball->Ball();
            break;
        default:
            break;
    }
}

void ShopManager::ActiveCurrentTab(const std::any& param) {
    int tab = EventDispatcher::Unbox<int>(param, -1);
    for (auto& page : listTabShop)
        if (engine::GameObject* go = page.get()) go->SetActive(false);
    for (auto& button : listButtonShop) Tint(button, TAB_IDLE);
    // Assigned even for a negative value: all pages then stay hidden, and Widget finds nothing for
    // such a type.
    m_CurrentType = static_cast<ElementType>(tab);
    if (tab < 0) return;
    if (tab < static_cast<int>(listButtonShop.size())) Tint(listButtonShop[tab], TAB_CURRENT);
    if (tab < static_cast<int>(listTabShop.size()))
        if (engine::GameObject* go = listTabShop[tab].get()) go->SetActive(true);
}

void ShopManager::AnimSetScore(const std::any& param) {
    // A purchase during a count-down: the new one starts from the balance as stored, and the old
    // one must not finish after it on its own, older, number.
    if (IsTaskRunning(m_CountDown)) StopTask(m_CountDown);
    // SetTextScore has to read the old balance, so this must run while SetUnlock is still posting
    // its event, before the coins are written.
    m_CountDown = StartTask(SetTextScore(EventDispatcher::Unbox<int>(param, Wallet::LoadTotalCoin())));
}

// Takes about m_TimesDisplayCoin steps. With the defaults, going from 1000 to 750 gives a price of
// 250 and a step of 25: the label shows 975, 950 and so on to 750, ten waits of 0.05 seconds. A
// price of 7 steps by 1, seven times.
engine::FrameTask ShopManager::SetTextScore(int remainCoin) {
    // Still the old balance: the purchase announces itself before it writes the new one.
    int total = Wallet::LoadTotalCoin();
    int price = total - remainCoin;
    // A price below the divisor would step by nothing: it counts down one coin at a time.
    int step = std::max(1, price / std::max(1, m_TimesDisplayCoin));
    engine::Text* label = txtTotalCoin.get();
    if (label) {
        // The pulse of an earlier count-down may still be running and would leave the label
        // enlarged.
        engine::KillTweensOf(&label->gameObject());
        label->transform().SetLocalScale({1, 1, 1});
    }
    while (remainCoin < total) {
        total -= step;
        // Fetched again after each wait, since the label may have been destroyed meanwhile.
        if (engine::Text* l = txtTotalCoin.get()) l->text = std::to_string(total);
        co_await engine::WaitForSeconds{m_TimePerDisplayCoin};
    }
    label = txtTotalCoin.get();
    if (!label) co_return;
    // Whole steps need not land on the balance: a price of 255 steps by 25, and eleven steps take
    // off 275. This sets the exact number.
    label->text = std::to_string(remainCoin);
    engine::Ref<engine::GameObject> target(&label->gameObject());
    engine::Tween::Scale(label->gameObject(), 1.2f, 0.3f).OnComplete([target] {
        if (engine::GameObject* go = target.get()) engine::Tween::Scale(*go, 1.f, 0.3f);
    });
}

// The event's value is ignored; the label takes the stored balance at once, without counting.
void ShopManager::ShowTotalCoin(const std::any&) {
    if (engine::Text* label = txtTotalCoin.get()) label->text = std::to_string(Wallet::LoadTotalCoin());
}

void ShopManager::CloseShop() {
    PlayTap();
    if (UIController* panel = panelShop.get()) panel->ClosePanel();
}
