/*
 * Builds two UI trees in code, the menu's promotion strip and the exit screen, and returns the
 * component that drives each. The tile prefabs made here are handed to those components along with
 * a placeholder logo, a list id from the settings and a host name, so no tile is created or filled
 * while building. The exit screen's groups start inactive in a grid with a notice over it, and the
 * screen itself is switched off only once everything is wired. Sizes are chosen together: the
 * tile, cell and spacing values have to change as a set.
 */
#include "content/PromotionScreens.h"

#include <array>
#include <string>

#include "content/CommonObjects.h"
#include "content/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/input/ScreenOrientation.h"
#include "engine/store/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AppInfo.h"
#include "game/ads/PromotionList.h"
#include "game/ads/SplaceExit.h"
#include "game/shell/BaseButton.h"

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr const char* PLACEHOLDER = "art/ui/promo_placeholder.svg";
constexpr Vec2 CENTER{0.5f, 0.5f};
// With 8 columns, 31 groups make four rows: 8, 8, 8 and 7.
constexpr int GROUPS = 31;
constexpr Vec2 CELL{200, 200};
// Two of these stacked leave 200 - 2 * 94 = 12 units of a cell, the same gap the grid keeps
// between cells.
constexpr Vec2 SMALL_TILE{200, 94};

// A transparent area over the whole tile that takes the tap.
engine::Button* TapArea(GameObject& tile) {
    GameObject* go = engine::CreateUiObject(tile, "Button");
    Stretch(*go);
    auto* hit = go->AddComponent<engine::Image>();
    // Alpha 0 keeps the image unseen; it is there only to give the pointer something to hit.
    hit->color = {1, 1, 1, 0};
    auto* button = go->AddComponent<engine::Button>();
    // Without a transition the button does not tint its image, so the area stays invisible while
    // pressed.
    button->transition = engine::Button::Transition::None;
    return button;
}

// The name starts empty, to be filled once the tile's app is known. It ignores the pointer, so a
// tap on the text reaches the button of the tile instead.
engine::Text* TileName(GameObject& tile, float size, Vec2 anchor, Vec2 position, Vec2 box,
                       engine::TextAlign align = engine::TextAlign::Center) {
    engine::Text* name = MakeText(tile, "Name", "", size, UiStyle::TEXT, box);
    Place(name->gameObject(), anchor, position, box);
    name->alignment = align;
    name->raycastTarget = false;
    return name;
}

// Strip tile: its own image is the icon, its own button the tap area, the name under it.
engine::PrefabRef StripTile() {
    return engine::Prefab::Make("AppTile", [](GameObject& go) {
        RectOf(go).sizeDelta = AppInfo::TILE_SIZE;
        auto* image = go.AddComponent<engine::Image>();
        image->preserveAspect = true;
        auto* button = go.AddComponent<engine::Button>();
        // The button sits on the tile itself and tints the icon, so this tile needs no separate
        // tap area.
        button->targetGraphic = image;
        TileName(go, 30, {0.5f, 0}, {0, -30}, {256, 50});
    });
}

// Exit-screen tiles: 0 icon, 1 name, 2 tap button. The large one stands on the light card; the
// small one is a bar whose background the screen picks.
engine::PrefabRef LargeTile() {
    return engine::Prefab::Make("Banner", [](GameObject& go) {
        RectOf(go).sizeDelta = CELL;
        auto* card = go.AddComponent<engine::Image>();
        card->sprite = engine::MakeSprite("art/ui/shop_card.svg");
        engine::Image* icon = MakeImage(go, "Icon", "", {124, 124});
        Place(icon->gameObject(), {0.5f, 1}, {0, -78}, {124, 124});
        icon->preserveAspect = true;
        icon->raycastTarget = false;
        TileName(go, 24, {0.5f, 0}, {0, 26}, {184, 40});
        // Has to come last: that makes it child 2, after the icon and the name, and puts it on top
        // of both.
        TapArea(go);
    });
}

engine::PrefabRef SmallTile() {
    return engine::Prefab::Make("Banner1", [](GameObject& go) {
        RectOf(go).sizeDelta = SMALL_TILE;
        go.AddComponent<engine::Image>();
        engine::Image* icon = MakeImage(go, "Icon", "", {70, 70});
        Place(icon->gameObject(), {0, 0.5f}, {46, 2}, {70, 70});
        icon->preserveAspect = true;
        icon->raycastTarget = false;
        TileName(go, 19, {0, 0.5f}, {139, 4}, {116, 80});
        // Added after the icon and the name for the same child order as the large tile, so both
        // kinds can be filled by index in one way.
        TapArea(go);
    });
}

}  // namespace

AppInfo* BuildAppInfoStrip(GameObject& menu) {
    GameObject* strip = engine::CreateUiObject(menu, "AppInfo");
    Place(*strip, {0, 1}, {300, -250}, {720, 200});
    // Shrinks the whole strip at once, tiles, gaps and text, so the sizes set on the tiles stay at
    // full scale.
    strip->transform().SetLocalScale({0.72f, 0.72f, 1});
    auto* grid = strip->AddComponent<engine::GridLayout>();
    grid->cellSize = AppInfo::TILE_SIZE;
    grid->spacing = {60, 0};
    // As many columns as there can be tiles keeps them in a single row.
    grid->columns = AppInfo::MAX_TILES;

    const engine::Settings& settings = engine::Settings::Get();
    auto* info = strip->AddComponent<AppInfo>();
    info->data1 = StripTile();
    // The strip is its own content: the grid that lays out the tiles is on this same object.
    info->content = strip->GetComponent<engine::RectTransform>();
    // List 1 is used when the setting is absent.
    info->tokenId = settings.Int("promotionStripListId", 1);
    info->logo = engine::MakeSprite(PLACEHOLDER);
    info->host = PromotionList::Host("promotionHost2");
    return info;
}

SplaceExit* BuildSplaceExit(GameObject& canvas) {
    GameObject* screen = engine::CreateUiObject(canvas, "SplaceExit");
    Stretch(*screen);
    auto* dim = screen->AddComponent<engine::Image>();
    dim->color = {0.06f, 0.08f, 0.16f, 0.94f};

    engine::Text* title = MakeText(*screen, "Title", "MORE GAMES FROM US", 64, UiStyle::TEXT, {1400, 90});
    Place(title->gameObject(), {0.5f, 1}, {0, -70}, {1400, 90});
    title->raycastTarget = false;

    // Groups "1" to "31": every third from "1" holds one large tile, the others two small ones.
    GameObject* content = engine::CreateUiObject(*screen, "Content");
    // Four rows need 4 * 200 + 3 * 12 = 836 units and eight columns 8 * 200 + 7 * 12 = 1684, so
    // the grid fits with 12 to spare each way.
    Place(*content, CENTER, {0, -20}, {1696, 848});
    auto* grid = content->AddComponent<engine::GridLayout>();
    grid->cellSize = CELL;
    grid->spacing = {12, 12};
    grid->columns = 8;
    for (int g = 1; g <= GROUPS; ++g) {
        GameObject* group = engine::CreateUiObject(*content, std::to_string(g));
        auto* cells = group->AddComponent<engine::GridLayout>();
        cells->columns = 1;
        // Groups 1, 4, 7 and so on to 31 get the large cell: 11 large tiles, and 20 groups of two
        // small ones, make room for 51 tiles.
        cells->cellSize = g % 3 == 1 ? CELL : SMALL_TILE;
        // The remainder of the cell goes between the two bars, so a pair is exactly as tall as one
        // large tile.
        cells->spacing = {0, CELL.y - 2 * SMALL_TILE.y};
        // An unused group stays hidden, so it shows no empty place.
        group->SetActive(false);
    }

    auto* exit = screen->AddComponent<SplaceExit>();
    exit->Banner = LargeTile();
    exit->Banner1 = SmallTile();
    for (const char* art : {"art/ui/button_wide_blue.svg", "art/ui/button_wide_green.svg",
                            "art/ui/button_wide_orange.svg", "art/ui/button_wide_red.svg"})
        exit->bannerSpite.push_back(engine::MakeSprite(art));
    exit->logo = engine::MakeSprite(PLACEHOLDER);
    exit->content = content->GetComponent<engine::RectTransform>();
    const engine::Settings& settings = engine::Settings::Get();
    exit->id = settings.Int("promotionExitListId", 1);
    exit->host = PromotionList::Host("promotionHost");
    // Over the middle of the grid, which stays empty until tiles arrive.
    engine::Text* notice =
        MakeText(*screen, "Notice", SplaceExit::WAITING_TEXT, 52, UiStyle::TEXT, {1400, 240});
    Place(notice->gameObject(), CENTER, {0, -20}, {1400, 240});
    exit->notice = notice;

    // Leaving the screen does what the back key does: hide it and turn back to landscape.
    engine::Ref<GameObject> self(screen);
    // The handle is looked up at the press, so a screen already destroyed is skipped; the turn to
    // landscape is asked for either way.
    BaseButton* back = MakeCloseButton(*screen, [self] {
        if (auto* go = self.get()) go->SetActive(false);
        engine::ScreenOrientation::Request(engine::Orientation::LandscapeLeft);
    });
    back->gameObject().name = "ButtonCloseMoreGames";
    Place(back->gameObject(), {1, 1}, {-90, -80}, {120, 120});
    // Over the menu: the keys stay on its tiles and its close button while it shows.
    AddFocusRow(*screen);
    // Switched off last, after all children and references are in place; the caller gets a
    // complete but hidden screen.
    screen->SetActive(false);
    return exit;
}
