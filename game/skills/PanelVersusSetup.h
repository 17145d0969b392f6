#pragma once
#include <array>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/match/VersusSetup.h"
#include "game/shell/UIController.h"

// The step between VERSUS and the match: each side picks a head and a shoe among the items the
// player owns (arrows cycle them, the pictures show them) and up to three of the unlocked
// skills. The picks are stored under "VersusSetup" as they change; PLAY starts the match. The
// collection's selection and the single player's skills stay as they are.
class PanelVersusSetup : public UIController {
  public:
    // One skill item of a side: the same look as the level panel's items.
    struct SkillItem {
        engine::Ref<engine::Image> imageLock;    // tinted grey while the skill is locked
        engine::Ref<engine::Image> imageChoose;  // shown while this side has the skill
    };
    struct SidePicker {
        engine::Ref<engine::Image> head;
        engine::Ref<engine::Image> shoe;
        engine::Ref<engine::Text> headName;
        engine::Ref<engine::Text> shoeName;
        std::vector<SkillItem> skills;  // one per skill of the catalogue, in catalogue order
    };
    static constexpr int LEFT = 0;
    static constexpr int RIGHT = 1;

    std::array<SidePicker, 2> sides;
    engine::Ref<engine::Button> btnPlay;
    VersusSetup m_Setup;

    void OnStart() override;
    // Every opening reads the stored picks again, checked against what the player owns now.
    void OnEnable() override;

    // The next (step 1) or previous (step -1) owned head or shoe of a side.
    void CycleHead(int side, int step);
    void CycleShoe(int side, int step);
    // Toggles an unlocked skill for a side: removed when the side has it, added while it has fewer
    // than three; a locked skill does nothing.
    void ToggleSkill(int side, int idSkill);
    void ButtonPlay();

    const VersusSide& Side(int side) const { return side == LEFT ? m_Setup.left : m_Setup.right; }

  private:
    VersusSide& SideOf(int side) { return side == LEFT ? m_Setup.left : m_Setup.right; }
    void Changed();
    void Refresh();
};
