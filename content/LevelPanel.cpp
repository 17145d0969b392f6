#include "content/LevelPanel.h"

#include <array>
#include <string>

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

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr Vec2 CENTER{0.5f, 0.5f};
constexpr Vec2 PANEL_SIZE{1500, 900};
constexpr Vec2 BAND_SIZE{300, 120};
constexpr Vec2 ITEM_SIZE{140, 140};
constexpr float ITEM_STEP = 172;
constexpr Vec2 CONTINUE_SIZE{440, 140};
constexpr Vec2 VERSUS_SIZE{300, 120};

engine::Text* Label(GameObject& content, const std::string& text, Vec2 pos, float size) {
    engine::Text* t = MakeText(content, "Label", text, size, UiStyle::TEXT, {1200, 70});
    Place(t->gameObject(), CENTER, pos, {1200, 70});
    return t;
}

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
        Place(b->gameObject(), CENTER, {(i - 1) * 340.f, 140}, BAND_SIZE);
        b->targetGraphic->color = HomeManager::LEVEL_DIMMED;
        home.btnsLevel.push_back(b);
    }
}

// One skill: its picture (tinted while locked), a check mark while chosen, and its name.
ItemSkillBase* BuildItem(GameObject& row, int k, const SkillData* skill) {
    const std::string art =
        skill && skill->Icon() ? skill->Icon()->path : "art/skills/skill_" + std::to_string(k) + ".svg";
    BaseButton* button = MakeIconButton(row, "ItemSkill" + std::to_string(k), "art/ui/button_round.svg", art,
                                        ITEM_SIZE, {}, 0.72f);
    Place(button->gameObject(), CENTER, {(k - 3.5f) * ITEM_STEP, 0}, ITEM_SIZE);
    auto* item = button->gameObject().AddComponent<ItemSkillBase>();
    item->idSkill = k;
    item->imageLock = button->gameObject().FindChild("Icon")->GetComponent<engine::Image>();
    engine::Image* check = MakeImage(button->gameObject(), "Choose", "art/ui/icon_check.svg", {64, 64});
    Place(check->gameObject(), {1, 1}, {-10, -10}, {64, 64});
    check->raycastTarget = false;
    check->gameObject().SetActive(false);
    item->imageChoose = check;
    engine::Ref<ItemSkillBase> ref(item);
    button->onClick.AddListener([ref] {
        if (auto* i = ref.get()) i->ChooseItemSkill();
    });
    if (skill) {
        engine::Text* name = MakeText(row, "Name", skill->Name(), 21, UiStyle::TEXT, {ITEM_STEP, 40});
        Place(name->gameObject(), CENTER, {(k - 3.5f) * ITEM_STEP, -100}, {ITEM_STEP, 40});
    }
    return item;
}

}  // namespace

PanelChooseLevel* BuildChooseLevelPanel(engine::Scene& scene, GameObject& canvas, HomeManager& home) {
    return BuildChooseSkillPanel(scene, canvas, "PanelChooseLevel", GameMode::OneMatch, &home);
}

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
    const SkillManager* skills = nullptr;
    if (GameObject* data = scene.Find("DataCommon"))
        if (auto* common = data->GetComponent<DataCommon>()) skills = common->GetSkinByType<SkillManager>();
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
        Place(versus->gameObject(), CENTER, {380, -330}, VERSUS_SIZE);
        panel->btnVersus = versus;
    }

    go->SetActive(false);
    return panel;
}
