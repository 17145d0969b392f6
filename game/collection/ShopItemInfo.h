#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/collection/Data.h"
#include "game/common/Enums.h"

// The two pictures of an item's button: its usual look and the equipped one.
struct ButtonUsed {
    engine::SpriteRef buttonNormal;
    engine::SpriteRef buttonUsed;
};

// One item of a shop tab: icon and name, with its price and a lock while it is not owned, an owned
// mark once bought, and the equipped look when it is the one in use. Its button does everything:
// buys a locked item the player can afford, equips an owned one. No dialog, no message.
class ShopItemInfo : public engine::Component {
  public:
    ElementType type = ElementType::Skill;
    // Set by the shop.
    std::function<void(int)> OnBuy;
    std::function<void(int)> OnPreview;
    ButtonUsed buttonUnlock;
    int idItem = 0;
    int priceItem = 0;
    engine::Ref<engine::Text> textPrice;
    engine::Ref<engine::Button> btnUnlock;
    // Its click is bound by the widget's template (to Preview).
    engine::Ref<engine::Button> btnPreview;
    engine::Ref<engine::Image> itemShop;
    engine::Ref<engine::Image> shadow;
    engine::Ref<engine::Image> iconLock;
    engine::Ref<engine::Image> imageUnlocked;
    engine::Ref<engine::Image> imageSelected;
    engine::Ref<engine::Text> textName;
    bool isItemUnlocked = false;

    // Fills the widget for catalogue item `index` of tab `type` and shows it; isUsed: it is the
    // catalogue's equipped item.
    void Parse(ElementType type, const Data& data, int index, bool isUsed);
    virtual void Buy();
    virtual void Preview();

    // The button's picture: the equipped look, or the usual one.
    void SetButtonUsed(bool used);
    // The shade and the lock of an item not owned.
    void ShowLocked(bool locked);
    // An owned item: no price; the owned mark and the usual button, or the equipped button.
    void ShowOwned(bool equipped);
    // The highlight of the item last chosen.
    void ShowSelected(bool selected);

    void OnStart() override;
    void OnDestroy() override;

  private:
    int m_BuyListener = 0;
};
