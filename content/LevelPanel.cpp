/*
 * Builds the panels that come before a match: the choice of level and skills, its variant without
 * level buttons, and the two-player set-up. Both kinds of panel read the skill catalogue from the
 * scene through SceneSkills and draw each entry with BuildSkillLook, so a skill's index is the
 * same number in the picture, the click handler and the panel's list. The builders create the
 * widgets and store pointers to them in the panel components, which do the choosing. Each panel is
 * switched off once it is complete.
 */
#include "content/LevelPanel.h"

#include <array>
#include <string>

#include "content/CommonObjects.h"
#include "content/UiKit.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/collection/DataCommon.h"
#include "game/collection/SkillManager.h"
#include "game/shell/BaseButton.h"
#include "game/shell/HomeManager.h"
#include "game/skills/ItemSkillBase.h"
#include "game/skills/PanelChooseLevel.h"
#include "game/skills/PanelVersusSetup.h"

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr Vec2 CENTER{0.5f, 0.5f};
constexpr Vec2 PANEL_SIZE{1500, 900};
constexpr Vec2 BAND_SIZE{300, 120};
constexpr Vec2 ITEM_SIZE{140, 140};
// Leaves 32 units between items 140 wide. Eight items span 7 * 172 + 140 = 1344, which fits the
// 1500-unit panel.
constexpr float ITEM_STEP = 172;
constexpr Vec2 CONTINUE_SIZE{440, 140};
constexpr Vec2 VERSUS_SIZE{300, 120};

engine::Text* Label(GameObject& content, const std::string& text, Vec2 pos, float size) {
    engine::Text* t = MakeText(content, "Label", text, size, UiStyle::TEXT, {1200, 70});
    Place(t->gameObject(), CENTER, pos, {1200, 70});
    return t;
}

// The loop index is the level: 0 for easy, 1 for normal, 2 for hard. It goes to ChooseLevel and is
// also the button's place in home.btnsLevel, provided that list is empty on entry, because the
// buttons are appended.
void BuildBands(GameObject& content, PanelChooseLevel& panel, HomeManager& home) {
    struct Band {
        const char* name;
        const char* label;
        const char* art;
    };
    const std::array<Band, 3> bands{{{"ButtonEasy", "EASY", "art/ui/button_wide_green.svg"},
                                     {"ButtonNormal", "NORMAL", "art/ui/button_wide_orange.svg"},
                                     {"ButtonHard", "HARD", "art/ui/button_wide_red.svg"}}};
    engine::Ref<PanelChooseLevel> ref(&panel);
    for (int i = 0; i < 3; ++i) {
        BaseButton* b = MakeButton(content, bands[i].name, bands[i].art, bands[i].label, BAND_SIZE, [ref, i] {
            if (auto* p = ref.get()) p->ChooseLevel(i);
        });
        // The centres fall at -340, 0 and 340; with buttons 300 wide that leaves gaps of 40.
        Place(b->gameObject(), CENTER, {(i - 1) * 340.f, 140}, BAND_SIZE);
        // All three bands start dimmed; nothing in this builder marks one as chosen.
        b->targetGraphic->color = HomeManager::LEVEL_DIMMED;
        home.btnsLevel.push_back(b);
    }
}

// The look of one skill: its picture (tinted while locked), a check mark while chosen, and its
// name under it.
struct SkillLook {
    BaseButton* button;
    engine::Image* icon;
    engine::Image* check;
};
// Shared by the single-match row and the versus grid, which differ only in position and sizes.
// `skill` may be null: the picture then comes from the index, so k = 3 uses
// "art/skills/skill_3.svg", and no name is written. A skill without an icon takes the same
// numbered picture but keeps its name.
SkillLook BuildSkillLook(GameObject& row, int k, const SkillData* skill, Vec2 pos, Vec2 size, float step,
                         float nameSize) {
    const std::string art =
        skill && skill->Icon() ? skill->Icon()->path : "art/skills/skill_" + std::to_string(k) + ".svg";
    BaseButton* button =
        MakeIconButton(row, "ItemSkill" + std::to_string(k), "art/ui/button_round.svg", art, size, {}, 0.72f);
    Place(button->gameObject(), CENTER, pos, size);
    // Keeps the check mark in proportion to the item: 64 units on an item of 140, about 46 on one
    // of 100.
    const Vec2 checkSize = size * (64.f / 140.f);
    engine::Image* check = MakeImage(button->gameObject(), "Choose", "art/ui/icon_check.svg", checkSize);
    Place(check->gameObject(), {1, 1}, {-10, -10}, checkSize);
    // The mark lies on top of the button, so it must let presses through to it.
    check->raycastTarget = false;
    check->gameObject().SetActive(false);
    if (skill) {
        engine::Text* name = MakeText(row, "Name", skill->Name(), nameSize, UiStyle::TEXT, {step, 40});
        // The name belongs to the row and not to the button, so `pos` has to be added. It sits 30
        // below the item's lower edge: for a 140-unit item at height 0 that is -100. Its box is
        // one step wide, which keeps neighbouring names apart.
        Place(name->gameObject(), CENTER, pos + Vec2{0, -size.y * 0.5f - 30}, {step, 40});
    }
    return {button, button->gameObject().FindChild("Icon")->GetComponent<engine::Image>(), check};
}

// The offset 3.5 centres a row of eight: k = 0 lands at -602 and k = 7 at 602. The row is not
// centred again for another count, so a catalogue of a different length needs a new offset.
ItemSkillBase* BuildItem(GameObject& row, int k, const SkillData* skill) {
    SkillLook look = BuildSkillLook(row, k, skill, {(k - 3.5f) * ITEM_STEP, 0}, ITEM_SIZE, ITEM_STEP, 21);
    auto* item = look.button->gameObject().AddComponent<ItemSkillBase>();
    item->idSkill = k;
    item->imageLock = look.icon;
    item->imageChoose = look.check;
    engine::Ref<ItemSkillBase> ref(item);
    look.button->onClick.AddListener([ref] {
        if (auto* i = ref.get()) i->ChooseItemSkill();
    });
    return item;
}

// Gives null when the scene has no "DataCommon" object or the object lacks the component. Callers
// must allow for that, and they do so by building eight items without catalogue data.
const SkillManager* SceneSkills(engine::Scene& scene) {
    if (GameObject* data = scene.Find("DataCommon"))
        if (auto* common = data->GetComponent<DataCommon>()) return common->GetSkinByType<SkillManager>();
    return nullptr;
}

// One side of the versus set-up: a picker with arrows for the head and for the shoe, the item's
// name under each, and the skills in two rows of four.
void BuildVersusSide(GameObject& content, PanelVersusSetup& panel, int side, const SkillManager* skills) {
    // `side` is both a choice of column and an index into panel.sides, so LEFT and RIGHT have to
    // remain valid indices of that array.
    const float col = side == PanelVersusSetup::LEFT ? -415.f : 415.f;
    PanelVersusSetup::SidePicker& picker = panel.sides[static_cast<size_t>(side)];
    Label(content, side == PanelVersusSetup::LEFT ? "LEFT" : "RIGHT", {col, 262}, 48);
    engine::Ref<PanelVersusSetup> ref(&panel);
    struct Picker {
        const char* name;
        float x;
        Vec2 size;
        float arrowGap;
        // A pointer to the member function lets one loop serve both pickers; only the method that
        // the arrows call differs.
        void (PanelVersusSetup::*cycle)(int, int);
        // These are references into the panel's own SidePicker, so assigning through them in the
        // loop fills the panel's fields, even though the Picker itself is const.
        engine::Ref<engine::Image>& image;
        engine::Ref<engine::Text>& label;
    };
    // On the left side the head is at -580 and the shoe at -235. The head's right arrow is then at
    // -445 and the shoe's left arrow at -357, which leaves 18 units between two 70-unit arrows.
    // Widening a gap or moving a picker uses up that room.
    const Picker pickers[] = {
        {"Head", col - 165, {190, 190}, 135, &PanelVersusSetup::CycleHead, picker.head, picker.headName},
        {"Shoe", col + 180, {160, 120}, 122, &PanelVersusSetup::CycleShoe, picker.shoe, picker.shoeName},
    };
    for (const Picker& p : pickers) {
        engine::Image* image =
            MakeImage(content, p.name + std::string(side == 0 ? "Left" : "Right"), "", p.size);
        Place(image->gameObject(), CENTER, {p.x, 110}, p.size);
        image->preserveAspect = true;
        image->raycastTarget = false;
        // The art faces left: the left side's looks face the middle, as on the pitch.
        if (side == PanelVersusSetup::LEFT) image->transform().SetLocalScale({-1, 1, 1});
        p.image = image;
        engine::Text* name = MakeText(content, "Name", "", 30, UiStyle::TEXT, {300, 44});
        Place(name->gameObject(), CENTER, {p.x, -10}, {300, 44});
        p.label = name;
        for (int step : {-1, 1}) {
            const Vec2 arrowSize{70, 70};
            // The handler outlives the local `pickers` array, so it takes its own copy of the
            // method pointer.
            auto cycle = p.cycle;
            BaseButton* arrow = MakeButton(content, std::string(p.name) + (step < 0 ? "Previous" : "Next"),
                                           step < 0 ? "art/ui/button_left.svg" : "art/ui/button_right.svg",
                                           "", arrowSize, [ref, side, step, cycle] {
                                               if (auto* panel = ref.get()) (panel->*cycle)(side, step);
                                           });
            // `step` does two jobs: its sign puts the arrow to the left or right of the picture,
            // and the same -1 or 1 is the direction passed to the cycle method.
            Place(arrow->gameObject(), CENTER, {p.x + step * p.arrowGap, 110}, arrowSize);
        }
    }
    Label(content, "Up to three skills", {col, -72}, 32);
    const Vec2 size{100, 100};
    const float step = 124;
    const int count = skills ? skills->Length() : 8;
    for (int k = 0; k < count; ++k) {
        // The columns lie at -186, -62, 62 and 186 from the side's centre. For k = 5 that means
        // column 1 of the lower row, at col - 62 and -290. The grid has places for eight: k = 8
        // would land on top of k = 4.
        const Vec2 pos{col + (k % 4 - 1.5f) * step, k < 4 ? -150.f : -290.f};
        SkillLook look =
            BuildSkillLook(content, k, skills ? skills->GetData(k) : nullptr, pos, size, step, 17);
        look.button->onClick.AddListener([ref, side, k] {
            if (auto* panel = ref.get()) panel->ToggleSkill(side, k);
        });
        // Appended in index order, so an entry's place in `skills` equals the k its button sends
        // to ToggleSkill.
        picker.skills.push_back({look.icon, look.check});
    }
}

}  // namespace

PanelChooseLevel* BuildChooseLevelPanel(engine::Scene& scene, GameObject& canvas, HomeManager& home) {
    return BuildChooseSkillPanel(scene, canvas, "PanelChooseLevel", GameMode::OneMatch, &home);
}

// `bandsOwner` may be null, which leaves out the level buttons and changes the title and the
// prompt. `mode` is separate: it is stored as the mode to start, and it alone decides whether
// there is a VERSUS button.
PanelChooseLevel* BuildChooseSkillPanel(engine::Scene& scene, GameObject& canvas, const char* name,
                                        GameMode mode, HomeManager* bandsOwner) {
    GameObject* go =
        MakePanel(canvas, name, PANEL_SIZE, UiStyle::PANEL, bandsOwner ? "CHOOSE LEVEL" : "NEXT MATCH");
    auto* panel = AddPanelComponent<PanelChooseLevel>(*go);
    panel->gameModeToStart = mode;
    GameObject& content = PanelContent(*go);

    if (bandsOwner) {
        Label(content, "How good is your opponent?", {0, 240}, 40);
        BuildBands(content, *panel, *bandsOwner);
    } else {
        Label(content, "Your opponent is waiting.", {0, 200}, 44);
    }

    Label(content, "Take up to three skills", {0, 30}, 40);
    GameObject* row = engine::CreateUiObject(content, "Skills");
    Place(*row, CENTER, {0, -100}, {ITEM_STEP * 8, 200});
    // The catalogue this scene brought: the items follow its order and names.
    const SkillManager* skills = SceneSkills(scene);
    // The fallback count matches the eight places laid out in the row.
    const int count = skills ? skills->Length() : 8;
    for (int k = 0; k < count; ++k)
        panel->listItemInit.push_back(BuildItem(*row, k, skills ? skills->GetData(k) : nullptr));

    BaseButton* play = MakeButton(content, "ButtonContinue", "art/ui/button_wide_blue.svg", "PLAY",
                                  CONTINUE_SIZE, {}, "art/ui/icon_play.svg");
    Place(play->gameObject(), CENTER, {0, -330}, CONTINUE_SIZE);
    panel->btnContinue = play;
    if (mode == GameMode::OneMatch) {
        // Two players at one machine: W A S D against the arrows, or two pads.
        BaseButton* versus =
            MakeButton(content, "ButtonVersus", "art/ui/button_wide_orange.svg", "VERSUS", VERSUS_SIZE, {});
        // PLAY reaches 220 to the right of the centre and this button starts at 380 - 150 = 230,
        // so only 10 units lie between them.
        Place(versus->gameObject(), CENTER, {380, -330}, VERSUS_SIZE);
        panel->btnVersus = versus;
    }
    AddFocusRow(content, play);

    go->SetActive(false);
    return panel;
}

PanelVersusSetup* BuildVersusSetupPanel(engine::Scene& scene, GameObject& canvas) {
    GameObject* go = MakePanel(canvas, "PanelVersusSetup", {1760, 980}, UiStyle::PANEL, "VERSUS");
    auto* panel = AddPanelComponent<PanelVersusSetup>(*go);
    GameObject& content = PanelContent(*go);
    const SkillManager* skills = SceneSkills(scene);
    // Both sides are built from the same catalogue, so a skill has the same index on the left and
    // on the right.
    for (int side : {PanelVersusSetup::LEFT, PanelVersusSetup::RIGHT})
        BuildVersusSide(content, *panel, side, skills);
    // Between the two skill blocks: the pickers above fill the width.
    engine::Text* vs = MakeText(content, "VS", "VS", 100, engine::Color::FromHex("#ffd54a"), {220, 140});
    Place(vs->gameObject(), CENTER, {0, -200}, {220, 140});
    // Narrow enough to leave the skill names beside it readable.
    BaseButton* play = MakeButton(content, "ButtonPlay", "art/ui/button_wide_blue.svg", "PLAY", {300, 110},
                                  {}, "art/ui/icon_play.svg");
    // The button shares its height with the lower row of skill names. The nearest names end at 415
    // - 186 - 62 = 167 from the middle and the button at 150, so there are 17 units to spare on
    // each side.
    Place(play->gameObject(), CENTER, {0, -400}, {300, 110});
    panel->btnPlay = play;
    AddFocusRow(content, play);
    go->SetActive(false);
    return panel;
}
