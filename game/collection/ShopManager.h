#pragma once
#include <any>
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/collection/BallManager.h"
#include "game/collection/CharacterPreview.h"
#include "game/collection/HeadSkinManager.h"
#include "game/collection/ShoeSkinManager.h"
#include "game/collection/ShopItemInfo.h"
#include "game/collection/SkillManager.h"
#include "game/collection/StadiumManager.h"
#include "game/common/Enums.h"
#include "game/shell/UIController.h"

// The item widgets of one shop tab, in catalogue order.
struct ItemShopByType {
    std::vector<engine::Ref<ShopItemInfo>> itemShop;
};

// The shop panel's contents: five tabs, one per collection kind, each listing every item of its
// catalogue. A tap buys a locked item the player can afford and equips it, or equips an owned
// one; the coin label then counts down to the new balance. Heads, shoes and balls show on the
// character preview. The tabs are built once, a moment after the home screen starts.
class ShopManager : public engine::Component {
  public:
    static constexpr engine::Color TAB_IDLE{120.f / 255.f, 120.f / 255.f, 120.f / 255.f, 1};
    static constexpr engine::Color TAB_CURRENT{1, 1, 1, 1};
    // Tabs that can have a build flag; only the five kinds have catalogues.
    static constexpr int TAB_SLOTS = 7;

    engine::Ref<UIController> panelShop;
    engine::Ref<engine::Button> btnHome;
    engine::Ref<engine::Text> txtTotalCoin;
    // Per tab (ElementType value).
    std::vector<ItemShopByType> listItemShop;
    // Builds one item widget: an object carrying a ShopItemInfo.
    engine::PrefabRef itemBase;
    std::vector<engine::Ref<engine::GameObject>> listTabShop;
    std::vector<engine::Ref<engine::Button>> listButtonShop;
    std::vector<engine::Ref<engine::GameObject>> listLocalItemShop;
    engine::Ref<CharacterPreview> characterPreview;
    float m_TimePerDisplayCoin = 0.05f;
    int m_TimesDisplayCoin = 10;
    float m_TimeDelays = 1;

    // The shop, set when it is created.
    static ShopManager* Instance() { return s_Instance.get(); }

    void SyncData();
    void GenerateElement();
    // The item count of the kind's catalogue; 0 for anything else.
    int DetectedLengthShopItem(ElementType type) const;
    // What an item's button asks first: an owned item of the current tab is equipped.
    void CheckUserBuy(int index);
    bool CheckUnlock(int index) const;
    // Buys (when locked and affordable) and equips item `idx` of the current tab, then refreshes
    // the tab's widgets. The event form takes a boxed int.
    void BuyItem(const std::any& param);
    void BuyItem(int idx);
    void PreviewItem(int index);
    // Shows the tab given as a boxed int (an ElementType value).
    void ActiveCurrentTab(const std::any& param);
    // Counts the coin label down to the boxed remaining balance.
    void AnimSetScore(const std::any& param);
    engine::FrameTask SetTextScore(int remainCoin);
    void ShowTotalCoin(const std::any& param = {});
    void CloseShop();

    ElementType CurrentType() const { return m_CurrentType; }
    bool IsGenerate(int tab) const { return tab >= 0 && tab < TAB_SLOTS && m_IsGenerate[tab]; }

    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

  private:
    engine::FrameTask StartShop();
    // Runs `f` on the catalogue of `type`; false when the kind has none.
    template <class F>
    bool WithCatalogue(ElementType type, F&& f) const;
    ShopItemInfo* Widget(ElementType tab, int index) const;

    static inline engine::Ref<ShopManager> s_Instance;

    int m_ShopLength = 0;
    ElementType m_CurrentType = ElementType::Skill;
    engine::Ref<HeadSkinManager> m_HeadData;
    engine::Ref<BallManager> m_BallData;
    engine::Ref<SkillManager> m_SkillData;
    engine::Ref<ShoeSkinManager> m_ShoeData;
    engine::Ref<StadiumManager> m_StadiumData;
    std::array<bool, TAB_SLOTS> m_IsGenerate{};
    engine::TaskHandle m_CountDown;
    bool m_Listening = false;
    bool m_PanelWasOpen = false;
};
