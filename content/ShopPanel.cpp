/*
 * Builds the shop, the first-time character choice and the menu's coin bar as trees of UI objects,
 * and hands their parts to the game components that run them. BuildShopPanel makes the panel and
 * its ShopManager first, then fills the manager's lists tab by tab, so one index picks the tab
 * button, its page and its item container. The item cards are not laid out here: the manager
 * receives a template for them. Most positions are offsets in canvas units from the parent's
 * centre, with y pointing up. Both panels are returned inactive, once their parts are in place.
 */
#include "content/ShopPanel.h"

#include <array>
#include <string>

#include "content/CommonObjects.h"
#include "content/UiKit.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/collection/CharacterPreview.h"
#include "game/collection/PanelChooseCharacter.h"
#include "game/collection/ShopItemInfo.h"
#include "game/collection/ShopManager.h"
#include "game/collection/TotalCoinText.h"
#include "game/common/GameConfig.h"
#include "game/online/PanelShop.h"
#include "game/shell/BaseButton.h"
#include "game/shell/TabButtonBase.h"
#include "game/shell/UIController.h"

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr Vec2 CENTER{0.5f, 0.5f};

// The shop panel's art is 1800 x 1000 with a 120 px title band.
constexpr Vec2 SHOP_SIZE{1800, 1000};
constexpr float HEADER_Y = 436;

// Item cards: five to a row, two rows, left of the preview.
constexpr Vec2 CARD{210, 300};
// At 1130 x 655 around this centre the page spans x -860 to 270. The stage, 480 wide around x 600,
// begins at 360, which leaves 90 units between them; check this gap when moving or widening
// either.
constexpr Vec2 PAGE_CENTER{-295, -112};
constexpr Vec2 PAGE_SIZE{1130, 655};
constexpr Vec2 STAGE_CENTER{600, -70};

// The preview shows the character at 1.65 times its match size (the head's 170 px file at 280):
// a world unit of the shoe's effect is 165 canvas units, of which the effect's own scale gives 20.
constexpr float PREVIEW_SHOE_SCALE = 1.65f;

// Tabs in ElementType order.
struct Tab {
    ElementType type;
    // Also the source of the page's name: BuildShopPanel drops the first three characters, so
    // "TabShoes" gives "PageShoes". Keep the "Tab" prefix on new entries.
    const char* name;
    const char* art;
};
// The first entry is special: its page is the one that starts active and its button begins the
// focus row.
constexpr std::array<Tab, 5> TABS{{
    {ElementType::Skill, "TabSkill", "art/ui/tab_skill.svg"},
    {ElementType::Stadium, "TabStadium", "art/ui/tab_stadium.svg"},
    {ElementType::Character, "TabCharacter", "art/ui/tab_character.svg"},
    {ElementType::Shoes, "TabShoes", "art/ui/tab_shoes.svg"},
    {ElementType::Ball, "TabBall", "art/ui/tab_ball.svg"},
}};

// A centred image that takes no clicks. Pictures lie on top of buttons, such as the icon, shade
// and lock over an item card, and must let the click through to the button below. With `fit` the
// art keeps its proportions inside `size`.
engine::Image* Picture(GameObject& parent, const std::string& name, const std::string& art, Vec2 pos,
                       Vec2 size, bool fit = false) {
    engine::Image* image = MakeImage(parent, name, art, size);
    Place(image->gameObject(), CENTER, pos, size);
    image->raycastTarget = false;
    image->preserveAspect = fit;
    return image;
}

// A coin icon and a number on a dark plate.
engine::Text* MakeCoinBar(GameObject& parent, Vec2 anchor, Vec2 pos) {
    const Vec2 size{360, 80};
    engine::Image* plate = MakeImage(parent, "CoinBar", "art/ui/name_plate.svg", size);
    Place(plate->gameObject(), anchor, pos, size);
    plate->raycastTarget = false;
    engine::Image* coin = MakeImage(plate->gameObject(), "Coin", "art/ui/icon_coin.svg", {76, 76});
    // Anchored to the middle of the plate's left edge, so the coin keeps its distance from that
    // edge whatever the plate's width.
    Place(coin->gameObject(), {0, 0.5f}, {34, 2}, {76, 76});
    coin->raycastTarget = false;
    engine::Text* label = MakeText(plate->gameObject(), "TotalCoin", "0", 46, UiStyle::TEXT, {250, 70});
    Place(label->gameObject(), CENTER, {30, 2}, {250, 70});
    // Only the label is returned, since the number is the one part that changes; the caller passes
    // it to the component that writes the coins.
    return label;
}

// One shop item: the card (its preview button), the icon with the locked shade and lock, the name,
// and the buy-or-equip button with the price or the owned badge. Built locked; Parse changes it.
engine::PrefabRef ItemTemplate() {
    return engine::Prefab::Make("ShopItem", [](GameObject& go) {
        RectOf(go).sizeDelta = CARD;
        // Each part made below is stored in a field of this component, which is how Parse reaches
        // what it has to change. A part added here needs such a field if the item's state affects
        // it.
        auto* item = go.AddComponent<ShopItemInfo>();
        item->buttonUnlock = {engine::MakeSprite("art/ui/shop_button.svg"),
                              engine::MakeSprite("art/ui/shop_button_used.svg")};

        // 30 units larger than the card in both directions, so 15 units of it reach past each edge
        // as a rim.
        engine::Image* selected =
            Picture(go, "Selected", "art/ui/shop_card_selected.svg", {0, 0}, {240, 330});
        selected->gameObject().SetActive(false);
        item->imageSelected = selected;

        engine::Image* card = MakeImage(go, "Card", "art/ui/shop_card.svg", CARD);
        Place(card->gameObject(), CENTER, {0, 0}, CARD);
        // The whole card is the preview button, apart from the buy button, which is a separate
        // object with its own click.
        auto* preview = card->gameObject().AddComponent<engine::Button>();
        preview->targetGraphic = card;
        // The listener keeps a Ref and asks it for the item at each click, so a click that finds
        // no item does nothing.
        engine::Ref<ShopItemInfo> self(item);
        preview->onClick.AddListener([self] {
            if (ShopItemInfo* i = self.get()) i->Preview();
        });
        item->btnPreview = preview;

        item->itemShop = Picture(go, "Icon", "", {0, 40}, {150, 150}, true);
        item->shadow = Picture(go, "Shadow", "art/ui/shop_shadow.svg", {0, 40}, {180, 180});
        item->iconLock = Picture(go, "Lock", "art/ui/icon_lock.svg", {0, 40}, {84, 84});

        // Small enough that the longest names ("Sunset Arena") stay within the card.
        engine::Text* name = MakeText(go, "Name", "", 25, UiStyle::TEXT, {200, 36});
        Place(name->gameObject(), CENTER, {0, -68}, {200, 36});
        item->textName = name;

        const Vec2 buttonSize{180, 64};
        BaseButton* buy = MakeButton(go, "ButtonUnlock", "art/ui/shop_button.svg", "", buttonSize);
        Place(buy->gameObject(), CENTER, {0, -116}, buttonSize);
        item->btnUnlock = buy;
        GameObject& b = buy->gameObject();
        engine::Text* price = MakeText(b, "Price", "0", 32, UiStyle::TEXT, {110, 50});
        Place(price->gameObject(), CENTER, {22, 3}, {110, 50});
        // A child of the price label, so the coin moves with the price and disappears when the
        // label's object is made inactive. The "OWNED" text hangs on its badge in the same way.
        engine::Image* coin = MakeImage(price->gameObject(), "Coin", "art/ui/icon_coin.svg", {40, 40});
        Place(coin->gameObject(), {0, 0.5f}, {-22, 0}, {40, 40});
        coin->raycastTarget = false;
        item->textPrice = price;
        engine::Image* owned = Picture(b, "Owned", "art/ui/shop_owned.svg", {-56, 3}, {42, 42});
        engine::Text* ownedText =
            MakeText(owned->gameObject(), "Label", "OWNED", 26, UiStyle::TEXT, {120, 40});
        Place(ownedText->gameObject(), {1, 0.5f}, {60, 0}, {120, 40});
        owned->gameObject().SetActive(false);
        item->imageUnlocked = owned;
        // Built hidden: Parse shows it once filled.
        go.SetActive(false);
    });
}

CharacterPreview* BuildPreview(GameObject& content) {
    engine::Image* stage = Picture(content, "Preview", "art/ui/shop_stage.svg", STAGE_CENTER, {480, 660});
    GameObject& s = stage->gameObject();
    auto* preview = s.AddComponent<CharacterPreview>();
    // The 100 x 64 shoe file at 1.65 gives 165 x 105.6 canvas units. The effect's position below
    // uses the same factor, so the two stay together if the scale changes.
    const Vec2 shoe{100 * PREVIEW_SHOE_SCALE, 64 * PREVIEW_SHOE_SCALE};
    preview->head = Picture(s, "Head", "art/heads/head_0.svg", {0, 40}, {280, 280}, true);
    preview->shoes = Picture(s, "Shoe", "art/shoes/shoe_0.svg", {-25, -180}, shoe, true);
    preview->ball = Picture(s, "Ball", "art/balls/ball_0.svg", {135, -192}, {96, 96}, true);
    // The effect sits at the toe: (24, 40) of the 100 x 64 shoe file.
    GameObject* anchor = engine::CreateUiObject(s, "ShoeEffect");
    // The file's y runs down and the canvas's y runs up, hence the minus sign. The toe is 26 left
    // of the file's centre (50, 32) and 8 below it: x = -25 - 26 * 1.65 = -67.9 and y = -180 - 8 *
    // 1.65 = -193.2. The -25 and -180 repeat the shoe's own position, so move both together.
    Place(*anchor, CENTER, {-25 + (24 - 50) * PREVIEW_SHOE_SCALE, -180 - (40 - 32) * PREVIEW_SHOE_SCALE},
          {0, 0});
    // Divides out the scale the effect brings itself, so that the product of the two is 165 canvas
    // units to a world unit. With the 20 given above for the effect's share, k is 8.25.
    const float k = 100 * PREVIEW_SHOE_SCALE / GameConfig::SCALE_PARTICLE_UI;
    anchor->transform().SetLocalScale({k, k, 1});
    preview->effectTransform = anchor;
    return preview;
}

// Left of the title: the player's avatar and a field with their name, which renames them.
void BuildProfileHeader(GameObject& content, PanelShop& panel) {
    GameObject* profile = engine::CreateUiObject(content, "ProfileHeader");
    Place(*profile, CENTER, {-560, HEADER_Y}, {560, 100});
    Picture(*profile, "AvatarFrame", "art/ui/avatar_frame.svg", {-230, 0}, {104, 104});
    // 88 units inside a frame of 104, which leaves a rim of 8 on each side.
    panel.userAvatar = Picture(*profile, "Avatar", "art/avatars/avatar_0.svg", {-230, 0}, {88, 88}, true);

    engine::Image* box = MakeImage(*profile, "NameField", "", {400, 72});
    box->color = {0.05f, 0.06f, 0.12f, 0.45f};
    Place(box->gameObject(), CENTER, {60, 0}, {400, 72});
    auto* field = box->gameObject().AddComponent<engine::InputField>();
    engine::Text* name = MakeText(box->gameObject(), "Text", "", 40, UiStyle::TEXT, {380, 72});
    name->alignment = engine::TextAlign::Left;
    engine::Text* hint =
        MakeText(box->gameObject(), "Placeholder", "Your name", 40, {1, 1, 1, 0.5f}, {380, 72});
    // Same size, font size and alignment as the text itself, so the first typed letter appears
    // where the hint began.
    hint->alignment = engine::TextAlign::Left;
    field->textComponent = name;
    field->placeholder = hint;
    // The label is the field's own text: one name on screen, shown and typed in one place.
    panel.userName = name;
    panel.ip = field;
}

}  // namespace

UIController* BuildShopPanel(engine::Scene& scene, GameObject& canvas) {
    GameObject* go = MakePanel(canvas, "PanelShop", SHOP_SIZE, "art/ui/panel_shop.svg");
    auto* panel = go->AddComponent<PanelShop>();
    GameObject& content = PanelContent(*go);
    panel->panelContent = &content;

    // Lives on an object outside the panel, so making the panel inactive at the end of this
    // function does not make the manager inactive too.
    auto* shop = scene.CreateGameObject("ShopManager")->AddComponent<ShopManager>();
    shop->panelShop = panel;

    engine::Text* title = MakeText(content, "Title", "SHOP", 64, UiStyle::TEXT, {400, 100});
    Place(title->gameObject(), CENTER, {0, HEADER_Y}, {400, 100});
    BuildProfileHeader(content, *panel);
    shop->txtTotalCoin = MakeCoinBar(content, CENTER, {520, HEADER_Y});
    shop->btnHome = MakeCloseButton(content, {});

    for (size_t i = 0; i < TABS.size(); ++i) {
        const Vec2 size{200, 145};
        engine::Image* art = MakeImage(content, TABS[i].name, TABS[i].art, size);
        // The centres run -720, -505, -290, -75 and 140: tabs 200 wide at steps of 215, with 15
        // units between neighbours.
        Place(art->gameObject(), CENTER, {-720 + 215.f * static_cast<float>(i), 300}, size);
        auto* tab = art->gameObject().AddComponent<TabButtonBase>();
        tab->type = TABS[i].type;
        tab->targetGraphic = art;
        tab->onClick.AddListener([tab] { tab->PlayAnim(); });
        // This list, listTabShop and listLocalItemShop each grow by one entry per pass, so index i
        // means the same tab in all three. Skipping a push for one tab would shift the ones after
        // it.
        shop->listButtonShop.emplace_back(tab);

        GameObject* page = engine::CreateUiObject(content, "Page" + std::string(TABS[i].name + 3));
        Place(*page, CENTER, PAGE_CENTER, PAGE_SIZE);
        GameObject* items = engine::CreateUiObject(*page, "Items");
        Stretch(*items);
        auto* grid = items->AddComponent<engine::GridLayout>();
        grid->cellSize = CARD;
        grid->spacing = {16, 20};
        grid->columns = 5;
        // Centres the five columns: 5 * 210 + 4 * 16 = 1114 of the page's 1130, so 8 units are
        // left on each side. The 5 and the 16 repeat `columns` and the horizontal spacing and must
        // change with them. In height, 10 + 300 + 20 + 300 = 630 of the 655 are used.
        grid->padding.left = (PAGE_SIZE.x - (5 * CARD.x + 4 * 16)) / 2;
        grid->padding.top = 10;
        page->SetActive(i == 0);  // the shop opens on the skills
        shop->listTabShop.emplace_back(page);
        shop->listLocalItemShop.emplace_back(items);
    }
    // One empty list of items per tab, so that it can be indexed like the other lists before a
    // card exists.
    shop->listItemShop.resize(TABS.size());
    shop->itemBase = ItemTemplate();
    shop->characterPreview = BuildPreview(content);
    // Tabs, the page's cards and their buy buttons, the close button: from the first tab.
    AddFocusRow(content, shop->listButtonShop.front().get());

    go->SetActive(false);
    return panel;
}

UIController* BuildCharacterPanel(GameObject& canvas) {
    const Vec2 size{1100, 760};
    GameObject* go = MakePanel(canvas, "PanelChooseCharacter", size, UiStyle::PANEL, "CHOOSE YOUR PLAYER");
    auto* panel = AddPanelComponent<PanelChooseCharacter>(*go);
    GameObject& content = PanelContent(*go);

    for (int i = 0; i < GameConfig::AMOUNT_CHARACTER; ++i) {
        // Two rows of five: i = 7 is column 2 of the second row, at (0, -60). The grid holds ten;
        // i = 10 would land on the place of i = 5.
        const Vec2 pos{-380 + 190.f * static_cast<float>(i % 5), i < 5 ? 150.f : -60.f};
        ButtonChooseCharacter choice;
        BaseButton* button =
            MakeIconButton(content, "Character" + std::to_string(i), "art/ui/button_round_blue.svg",
                           "art/heads/head_" + std::to_string(i) + ".svg", {150, 150}, {}, 0.86f);
        Place(button->gameObject(), CENTER, pos, {150, 150});
        button->onClick.AddListener([button] { button->PlayAnim(); });
        choice.btnTarget = button;
        // targetGraphic has a more general type than Image; the cast gives null if the button's
        // graphic is of another kind.
        choice.imgFace = dynamic_cast<engine::Image*>(button->targetGraphic.get());
        // Depends on MakeIconButton naming its picture "Icon"; renaming the child there breaks
        // this lookup.
        choice.imgHead = button->gameObject().FindChild("Icon")->GetComponent<engine::Image>();
        engine::Image* mark =
            Picture(button->gameObject(), "Chosen", "art/ui/avatar_frame.svg", {0, -4}, {186, 186});
        // No character is marked until the panel's own code shows one of these rings through
        // signalElementUsed.
        mark->gameObject().SetActive(false);
        choice.signalElementUsed = &mark->gameObject();
        // Pushed in order, so a choice's place in the list is also the number of its head file.
        panel->btnChooseChars.push_back(choice);
    }
    BaseButton* ok = MakeButton(content, "ButtonOK", "art/ui/button_wide_green.svg", "OK", {380, 126}, {},
                                "art/ui/icon_check.svg");
    Place(ok->gameObject(), CENTER, {0, -240}, {380, 126});
    panel->btnOK = ok;
    AddFocusRow(content, ok);
    go->SetActive(false);
    return panel;
}

void BuildCoinBalance(GameObject& menu) {
    // Anchored to the menu's top-left corner, 230 to the right and 70 down, so it stays in that
    // corner at any screen shape.
    engine::Text* label = MakeCoinBar(menu, {0, 1}, {230, -70});
    label->gameObject().AddComponent<TotalCoinText>()->text = label;
}
