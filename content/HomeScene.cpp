/*
 * Assembles the home screen in code: a camera and stadium at the back, then one canvas with the
 * menu and the panels that open over it. BuildHomeScene drives the work. It makes the HomeManager
 * before the canvas, then passes it to builders or stores the panels they return in its fields, so
 * the manager ends up holding the buttons and panels built here. Creation order on the canvas
 * decides what draws on top. Click handlers made here keep engine::Ref handles and test them
 * before use, so a press whose target has gone does nothing.
 */
#include "content/HomeScene.h"

#include <array>
#include <memory>

#include "content/CommonObjects.h"
#include "content/LevelPanel.h"
#include "content/PromotionScreens.h"
#include "content/Scenery.h"
#include "content/ShopPanel.h"
#include "content/TournamentPanels.h"
#include "content/UiKit.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/json/Json.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/Prefs.h"
#include "engine/store/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/PromotionList.h"
#include "game/ads/SplaceExit.h"
#include "game/common/EventDispatcher.h"
#include "game/common/GameConfig.h"
#include "game/online/FirstTime.h"
#include "game/shell/BaseButton.h"
#include "game/shell/HomeManager.h"
#include "game/shell/LoadSceneManager.h"
#include "game/shell/PanelHome.h"
#include "game/shell/SettingManager.h"
#include "game/shell/SoundManager.h"
#include "game/skills/PanelChooseLevel.h"
#include "game/skills/PanelVersusSetup.h"

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr Vec2 CENTER{0.5f, 0.5f};
constexpr Vec2 WIDE{420, 140};

// The match camera's view (19.2 units wide, bottom at y = -4.36), so the menu shows the stadium
// exactly as a match will.
constexpr float CAMERA_SIZE = 5.4f;
// An orthographic size is half the height of the view, so the centre lies that far above the
// bottom edge: -4.36 + 5.4 = 1.04. The view is then 10.8 units high, which gives the 19.2 width at
// 16:9. Changing the size moves the centre and leaves the bottom edge where it is.
constexpr float CAMERA_Y = -4.36f + CAMERA_SIZE;

// The camera comes first because BuildHomeStadium takes both the camera object and the stadium
// object. The background colour shows wherever the stadium art leaves the view uncovered.
void BuildBackdrop(engine::Scene& scene) {
    GameObject* cam = scene.CreateGameObject("Main Camera");
    cam->transform().SetLocalPosition({0, CAMERA_Y, -10});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->orthographicSize = CAMERA_SIZE;
    camera->backgroundColor = engine::Color::FromHex("#6ec6ff");

    BuildHomeStadium(*cam, *scene.CreateGameObject("Stadium"));
}

// The box stays 820 by 120 whatever the font size, so a longer text or a larger size has to be
// checked against it.
engine::Text* BodyText(GameObject& content, const std::string& text, Vec2 pos, float size = 46) {
    engine::Text* t = MakeText(content, "Text", text, size, UiStyle::TEXT, {820, 120});
    Place(t->gameObject(), CENTER, pos, {820, 120});
    return t;
}

// Builds the switches and the key lists and hands the panel the parts that change at run time.
// Each switch gives it the button, the icon image and both sprites, so swapping the art needs no
// file paths there.
SettingManager* BuildSettingPanel(GameObject& canvas) {
    auto* panel = AddPanel<SettingManager>(canvas, "PanelSetting", {1300, 820}, UiStyle::PANEL, "SETTINGS");
    GameObject& content = PanelContent(panel->gameObject());
    struct Switch {
        const char* name;
        const char* label;
        const char* on;
        const char* off;
        float x;
    };
    // The full-screen switch only means something on a desktop; a phone build leaves it out and
    // keeps the two others where they always were.
    const float spread = engine::PHONE_BUILD ? 180.f : 330.f;
    // The order matters to the loop below: index 0 fills `sounds`, 1 fills `music` and the
    // remaining one fills `fullScreen`, so reordering the rows would tie a button to the wrong
    // setting. On a desktop the centres are at -330, 0 and 330, which leaves 110 units between the
    // 220-unit buttons.
    const std::array<Switch, 3> switches{{
        {"ButtonSound", "SOUND", "art/ui/icon_sound_on.svg", "art/ui/icon_sound_off.svg", -spread},
        {"ButtonMusic", "MUSIC", "art/ui/icon_music_on.svg", "art/ui/icon_music_off.svg",
         engine::PHONE_BUILD ? spread : 0},
        {"ButtonFullScreen", "FULL SCREEN", "art/ui/icon_fullscreen_on.svg", "art/ui/icon_fullscreen_off.svg",
         spread},
    }};
    for (size_t i = 0; i < switches.size(); ++i) {
        const Switch& s = switches[i];
        BaseButton* b = MakeIconButton(content, s.name, "art/ui/button_round_blue.svg", s.on, {220, 220}, {},
                                       128.f / 220.f);
        Place(b->gameObject(), CENTER, {s.x, 110}, {220, 220});
        // This relies on MakeIconButton creating a child called "Icon" that carries an Image; the
        // panel needs that image to swap the sprite.
        auto* icon = b->gameObject().FindChild("Icon")->GetComponent<engine::Image>();
        // The label is a child of the button, so its offset counts from there: 110 - 165 puts it
        // at -55 in the content area.
        engine::Text* label = MakeText(b->gameObject(), "Label", s.label, 44, UiStyle::TEXT, {360, 80});
        Place(label->gameObject(), CENTER, {0, -165}, {360, 80});
        if (i == 0) {
            panel->sounds = {b, icon, engine::MakeSprite(s.on), engine::MakeSprite(s.off)};
        } else if (i == 1) {
            panel->music = {b, icon, engine::MakeSprite(s.on), engine::MakeSprite(s.off)};
        } else {
            panel->fullScreen = {b, icon, engine::MakeSprite(s.on), engine::MakeSprite(s.off)};
        }
    }
    // The keys, as the bindings in force have them.
    struct KeysLine {
        const char* name;
        const char* title;
        float y;
    };
    // The height also selects the field. At -170 a row is above -200 and its text goes to
    // keysText; at -270 it is below and goes to padKeysText. Moving a row across -200 would send
    // its text to the other field.
    for (const KeysLine& line :
         {KeysLine{"KeysKeyboard", "KEYBOARD", -170}, KeysLine{"KeysGamepad", "GAMEPAD", -270}}) {
        GameObject* row = engine::CreateUiObject(content, line.name);
        Place(*row, CENTER, {0, line.y}, {1180, 96});
        engine::Text* title = MakeText(*row, "Title", line.title, 30, UiStyle::TEXT, {400, 40});
        Place(title->gameObject(), CENTER, {0, 26}, {400, 40});
        engine::Text* keys = MakeText(*row, "Keys", "", 32, engine::Color::White(), {1180, 50});
        Place(keys->gameObject(), CENTER, {0, -20}, {1180, 50});
        (line.y > -200 ? panel->keysText : panel->padKeysText) = keys;
        // A phone hides the rows but still builds them, so both text pointers are set in every
        // build.
        if (engine::PHONE_BUILD) row->SetActive(false);
    }
    AddFocusRow(content);
    return panel;
}

// QUIT goes through the home manager, while PLAY ON only hides the panel, which stays in the scene
// and can be shown again. The buttons are 340 wide with centres 380 apart, so 40 units separate
// them.
GameObject* BuildExitPanel(GameObject& canvas, HomeManager& home) {
    GameObject* exit = MakePanel(canvas, "PanelExit", {900, 600}, UiStyle::PANEL_SMALL, "EXIT");
    GameObject& content = PanelContent(*exit);
    BodyText(content, "Leaving already?", {0, 60}, 56);
    engine::Ref<GameObject> self(exit);
    engine::Ref<HomeManager> homeRef(&home);
    const Vec2 size{340, 120};
    BaseButton* quit =
        MakeButton(content, "ButtonQuit", "art/ui/button_wide_red.svg", "QUIT", size, [homeRef] {
            if (auto* h = homeRef.get()) h->QuitGame();
        });
    Place(quit->gameObject(), CENTER, {-190, -110}, size);
    BaseButton* stay =
        MakeButton(content, "ButtonStay", "art/ui/button_wide_green.svg", "PLAY ON", size, [self] {
            if (auto* go = self.get()) go->SetActive(false);
        });
    Place(stay->gameObject(), CENTER, {190, -110}, size);
    AddButtonRow(content, {quit, stay}, 1);
    exit->SetActive(false);
    return exit;
}

// The main menu: title and the four buttons.
PanelHome* BuildMainMenu(GameObject& canvas, HomeManager& home) {
    GameObject* menu = engine::CreateUiObject(canvas, "PanelHome");
    Stretch(*menu);
    auto* panel = menu->AddComponent<PanelHome>();

    engine::Image* logo = MakeImage(*menu, "Logo", "art/ui/logo.svg", {720, 512});
    Place(logo->gameObject(), {0.5f, 1}, {0, -300}, {720, 512});
    logo->preserveAspect = true;
    // The logo is only a picture; as a raycast target it could take pointer presses from whatever
    // lies under its large box.
    logo->raycastTarget = false;
    AddLogoStars(logo->gameObject());

    const Vec2 play{500, 166};
    BaseButton* single = MakeButton(*menu, "ButtonPlayOneMatch", "art/ui/button_wide_green.svg", "PLAY", play,
                                    {}, "art/ui/icon_play.svg");
    Place(single->gameObject(), {0.5f, 0}, {0, 300}, play);
    BaseButton* tournament = MakeButton(*menu, "ButtonPlayTournament", "art/ui/button_wide_orange.svg", "CUP",
                                        WIDE, {}, "art/ui/icon_trophy.svg");
    Place(tournament->gameObject(), {0.5f, 0}, {-500, 290}, WIDE);
    BaseButton* shop = MakeButton(*menu, "ButtonShop", "art/ui/button_wide_blue.svg", "SHOP", WIDE, {},
                                  "art/ui/icon_shop.svg");
    Place(shop->gameObject(), {0.5f, 0}, {500, 290}, WIDE);
    BaseButton* setting = MakeIconButton(*menu, "ButtonSetting", "art/ui/button_round_orange.svg",
                                         "art/ui/icon_settings.svg", {150, 150});
    Place(setting->gameObject(), {1, 1}, {-110, -110}, {150, 150});

    // The four buttons are made with empty click handlers. The manager receives the pointers
    // instead, so what a press does is not decided here.
    home.btnPlayOneMatch = single;
    home.btnPlayTournament = tournament;
    home.btnShop = shop;
    home.btnSetting = setting;
    AddFocusRow(*menu, single);
    return panel;
}

}  // namespace

// A small line at the foot of the menu while progress cannot reach the disk, so the player knows
// before playing on; the store keeps retrying on its own.
void BuildStoreNotice(GameObject& menu) {
    // The store is asked once, while the menu is being built; an empty answer means no notice
    // object is made at all.
    std::string trouble = engine::Prefs::Get().Trouble();
    if (trouble.empty()) return;
    // Drops a trailing error code the player has no use for: "disk full (code 28)" becomes "disk
    // full". The search runs from the end, so only the last such mark and what follows it are cut.
    if (auto code = trouble.rfind(" (code "); code != std::string::npos) trouble.erase(code);
    engine::Text* notice = MakeText(
        menu, "StoreNotice",
        "Progress cannot be saved right now (" + trouble + "). Playing on: it is saved as soon as it can be.",
        26, UiStyle::TEXT, {1800, 44});
    Place(notice->gameObject(), {0.5f, 0}, {0, 40}, {1800, 44});
    notice->raycastTarget = false;
}

void BuildHomeScene(engine::Scene& scene) {
    // This has to come before the panels: the level and versus builders look up "DataCommon" in
    // the scene as they run, and without it they fall back to eight unnamed skills.
    AddPersistentObjects(scene);
    BuildBackdrop(scene);
    auto* registration = scene.CreateGameObject("FirstTime")->AddComponent<FirstTime>();
    registration->add_id = engine::Settings::Get().Int("promotionAppId");
    registration->promotionHost = PromotionList::Host("promotionHost");

    // The manager must exist before the menu and the level panel, since their builders write
    // buttons straight into it.
    auto* home = scene.CreateGameObject("HomeManager")->AddComponent<HomeManager>();
    engine::Canvas* canvas = MakeCanvas(scene, "Canvas");
    GameObject& root = canvas->gameObject();

    // Later panels draw over earlier ones: the menu first, the exit question last.
    home->panelHome = BuildMainMenu(root, *home);
    BuildStoreNotice(home->panelHome->gameObject());
    BuildCoinBalance(home->panelHome->gameObject());
    home->panelChooseCharacter = BuildCharacterPanel(root);
    PanelChooseLevel* level = BuildChooseLevelPanel(scene, root, *home);
    home->panelChooseLevel = level;
    PanelVersusSetup* versus = BuildVersusSetupPanel(scene, root);
    home->panelVersusSetup = versus;
    // The level panel is built first so that the versus set-up draws over it, which means this
    // link can only be made once both exist.
    level->panelVersusSetup = versus;
    BuildTournamentScreens(scene, root, *home);
    home->panelShop = BuildShopPanel(scene, root);
    home->panelSetting = BuildSettingPanel(root);
    home->panelExit = BuildExitPanel(root, *home);

    // The maker's other apps: a strip on the menu, and the exit screen behind the menu's
    // more-games button (the back key hides it again).
    BuildAppInfoStrip(home->panelHome->gameObject());
    // Created after the exit question, so it draws above that panel too.
    SplaceExit* exit = BuildSplaceExit(root);
    home->splaceExit = &exit->gameObject();
    engine::Ref<GameObject> exitRef(&exit->gameObject());
    BaseButton* more =
        MakeIconButton(home->panelHome->gameObject(), "ButtonMoreGames", "art/ui/button_round_blue.svg",
                       "art/ui/promo_placeholder.svg", {150, 150}, [exitRef] {
                           if (auto* go = exitRef.get()) go->SetActive(true);
                       });
    // Sits to the left of the settings button: the centres are 170 apart and both are 150 wide,
    // leaving 20 units.
    Place(more->gameObject(), {1, 1}, {-280, -110}, {150, 150});
}
