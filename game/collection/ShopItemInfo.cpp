/*
 * Drives one shop tile: Parse fills it from a catalogue item, and Buy and Preview answer the
 * player's taps. A purchase is not settled here; after a coin check the item's index goes to OnBuy
 * and then to the shop manager. Buy works on the index, price and unlocked state that Parse
 * stored, so Parse must run first, and again when the item changes.
 */
#include "game/collection/ShopItemInfo.h"

#include <string>

#include "engine/ui/RectTransform.h"
#include "game/collection/ShopManager.h"
#include "game/collection/Wallet.h"
#include "game/shell/SoundManager.h"

namespace {

template <class T>
void Show(const engine::Ref<T>& widget, bool visible) {
    if (T* w = widget.get()) w->gameObject().SetActive(visible);
}

void PlayTap() {
    if (auto* sm = SoundManager::s_Instance()) sm->PlayOnShoot(SoundType::MenuTap);
}

}  // namespace

void ShopItemInfo::OnStart() {
    if (engine::Button* b = btnUnlock.get()) {
        engine::Ref<ShopItemInfo> self(this);
        m_BuyListener = b->onClick.AddListener([self] {
            if (ShopItemInfo* item = self.get()) item->Buy();
        });
    }
}

void ShopItemInfo::OnDestroy() {
    // Removes this tile's own listener and leaves others on the button alone; 0 means none was
    // registered.
    if (engine::Button* b = btnUnlock.get(); b && m_BuyListener) b->onClick.RemoveListener(m_BuyListener);
    m_BuyListener = 0;
}

void ShopItemInfo::SetButtonUsed(bool used) {
    engine::Button* b = btnUnlock.get();
    if (!b) return;
    auto* image = dynamic_cast<engine::Image*>(b->targetGraphic.get());
    // The cast gives null when the target graphic is unset or not an Image; the button's own Image
    // then serves instead.
    if (!image) image = b->GetComponent<engine::Image>();
    if (image) image->sprite = used ? buttonUnlock.buttonUsed : buttonUnlock.buttonNormal;
}

void ShopItemInfo::ShowLocked(bool locked) {
    Show(shadow, locked);
    Show(iconLock, locked);
}

void ShopItemInfo::ShowOwned(bool equipped) {
    Show(textPrice, false);
    Show(imageUnlocked, !equipped);
    SetButtonUsed(equipped);
}

void ShopItemInfo::ShowSelected(bool selected) {
    Show(imageSelected, selected);
}

void ShopItemInfo::Parse(ElementType elementType, const Data& data, int index, bool isUsed) {
    idItem = index;
    type = elementType;
    if (engine::Image* icon = itemShop.get()) {
        icon->sprite = data.Icon();
        if (auto* rt = icon->GetComponent<engine::RectTransform>()) rt->anchoredPosition = {0, 0};
    }
    if (engine::Text* name = textName.get()) name->text = data.Name();
    if (engine::Text* price = textPrice.get()) price->text = std::to_string(data.Price());
    priceItem = data.Price();
    isItemUnlocked = data.IsUnlocked();
    SetButtonUsed(false);

    if (isItemUnlocked) {
        ShowLocked(false);
        // Skills are owned, never worn: they never look equipped.
        bool equipped = isUsed && type != ElementType::Skill;
        ShowOwned(equipped);
        if (equipped) ShowSelected(true);
    }
    // A locked item keeps the template's price, shadow and lock.
    gameObject().SetActive(true);
}

void ShopItemInfo::Buy() {
    PlayTap();
    // At a price of 80, a locked item stops here with 79 coins and goes on with 80; an unlocked
    // one goes on whatever the balance.
    if (Wallet::LoadTotalCoin() < priceItem && !isItemUnlocked) return;
    if (OnBuy) OnBuy(idItem);
    if (ShopManager* shop = ShopManager::Instance()) shop->BuyItem(idItem);
}

void ShopItemInfo::Preview() {
    PlayTap();
    if (OnPreview) OnPreview(idItem);
}
