/*
 * Lets two players pick heads, shoes and skills for a versus match. The picks live in m_Setup,
 * read from storage on each opening; the cycle and toggle methods change one side of it and end in
 * Changed, which saves and redraws. Refresh derives the pictures, names, locks and highlights from
 * m_Setup and the catalogues, so no pick is kept in the widgets.
 */
#include "game/skills/PanelVersusSetup.h"

#include <algorithm>

#include "game/collection/DataCommon.h"
#include "game/collection/HeadSkinManager.h"
#include "game/collection/ShoeSkinManager.h"
#include "game/collection/SkillManager.h"
#include "game/common/GameConfig.h"
#include "game/shell/SoundManager.h"
#include "game/skills/ItemSkillBase.h"
#include "game/skills/PanelChooseLevel.h"

namespace {

// Looked up on each call and not kept. The result can be null, so callers must check it before
// use.
template <class T>
T* Catalogue() {
    DataCommon* data = DataCommon::s_Instance();
    return data ? data->GetSkinByType<T>() : nullptr;
}

void Tap() {
    if (auto* sm = SoundManager::s_Instance()) sm->PlayOnShoot(SoundType::MenuTap);
}

// Whether catalogue T has items to pick among; a tap when it has.
template <class T>
bool Pickable() {
    // An empty catalogue is refused before the sound plays, so a tap is heard only when there is
    // something to cycle.
    auto* catalogue = Catalogue<T>();
    if (!catalogue || catalogue->Length() == 0) return false;
    Tap();
    return true;
}

}  // namespace

void PanelVersusSetup::OnStart() {
    if (auto* button = btnPlay.get()) {
        engine::Ref<PanelVersusSetup> self(this);
        button->onClick.AddListener([self] {
            if (auto* panel = self.get()) panel->ButtonPlay();
        });
    }
}

void PanelVersusSetup::OnEnable() {
    // Must come before Refresh, which draws only what m_Setup holds.
    m_Setup = VersusSetup::Load(true);
    Refresh();
}

void PanelVersusSetup::CycleHead(int side, int step) {
    if (!Pickable<HeadSkinManager>()) return;
    // The next head is worked out from the side's present one; the last argument is true for the
    // right side only.
    SideOf(side).head = VersusSetup::NextHead(SideOf(side).head, step, side == RIGHT);
    Changed();
}

void PanelVersusSetup::CycleShoe(int side, int step) {
    if (!Pickable<ShoeSkinManager>()) return;
    SideOf(side).shoe = VersusSetup::NextShoe(SideOf(side).shoe, step, side == RIGHT);
    Changed();
}

void PanelVersusSetup::ToggleSkill(int side, int idSkill) {
    auto* skills = Catalogue<SkillManager>();
    // The range is checked before IsUnlocked is asked, so an id outside the catalogue never
    // reaches it. A refused id makes no sound and saves nothing.
    if (!skills || idSkill < 0 || idSkill >= skills->Length() || !skills->IsUnlocked(idSkill)) return;
    Tap();
    auto& list = SideOf(side).skills;
    // With 1, 3, 4 picked, toggling 3 leaves 1, 4. Toggling a new id on a full list leaves the
    // list alone, though the tap has sounded and Changed still runs.
    if (auto it = std::find(list.begin(), list.end(), idSkill); it != list.end())
        list.erase(it);
    else if (static_cast<int>(list.size()) < GameConfig::MAX_SKILL_CHOOSE)
        list.push_back(idSkill);
    Changed();
}

void PanelVersusSetup::ButtonPlay() {
    // Saved before the match scene is requested, so the stored picks match what the panel shows.
    m_Setup.Save();
    PanelChooseLevel::StartMatch(GameMode::Versus);
}

void PanelVersusSetup::Changed() {
    m_Setup.Save();
    Refresh();
}

void PanelVersusSetup::Refresh() {
    auto* heads = Catalogue<HeadSkinManager>();
    auto* shoes = Catalogue<ShoeSkinManager>();
    auto* skills = Catalogue<SkillManager>();
    for (int side : {LEFT, RIGHT}) {
        SidePicker& picker = sides[static_cast<size_t>(side)];
        const VersusSide& picks = Side(side);
        // A missing catalogue or item leaves the old picture and name standing.
        if (const HeadData* item = heads ? heads->GetData(picks.head) : nullptr) {
            if (auto* img = picker.head.get()) img->sprite = item->Head();
            if (auto* text = picker.headName.get()) text->text = item->Name();
        }
        if (const ShoeData* item = shoes ? shoes->GetData(picks.shoe) : nullptr) {
            if (auto* img = picker.shoe.get()) img->sprite = item->Shoe();
            if (auto* text = picker.shoeName.get()) text->text = item->Name();
        }
        for (size_t k = 0; k < picker.skills.size(); ++k) {
            // Items beyond the catalogue's length count as locked, so a side may have more skill
            // items than there are skills.
            const bool unlocked =
                skills && static_cast<int>(k) < skills->Length() && skills->IsUnlocked(static_cast<int>(k));
            const bool chosen = std::find(picks.skills.begin(), picks.skills.end(), static_cast<int>(k)) !=
                                picks.skills.end();
            if (auto* img = picker.skills[k].imageLock.get())
                img->color = unlocked ? ItemSkillBase::COLOR_UNLOCKED : ItemSkillBase::COLOR_LOCKED;
            if (auto* img = picker.skills[k].imageChoose.get())
                img->gameObject().SetActive(unlocked && chosen);
        }
    }
}
