#pragma once
#include <any>
#include <vector>

#include "engine/ui/Button.h"
#include "game/collection/SkillData.h"
#include "game/common/Enums.h"
#include "game/shell/UIController.h"
#include "game/skills/ListSkillChoosed.h"

class ItemSkillBase;
class SkillManager;

// The panel before a match: the CPU's difficulty band (the level itself is drawn within the band)
// and up to three of the unlocked skills, then continue into the match. The choice lasts between
// openings and runs through "SkillChoosed" and the items' own keys.
class PanelChooseLevel : public UIController {
  public:
    // Items of the unlocked skills, in the order they were found unlocked; only grows.
    std::vector<engine::Ref<ItemSkillBase>> listItemSkill;
    // One item per skill of the catalogue, in catalogue order (item k shows skill k).
    std::vector<engine::Ref<ItemSkillBase>> listItemInit;
    engine::Ref<engine::Button> btnContinue;
    // Two players on one machine; absent on panels that start no versus match.
    engine::Ref<engine::Button> btnVersus;
    // Where the two players pick their looks and skills before a versus match; without it VERSUS
    // starts the match at once.
    engine::Ref<UIController> panelVersusSetup;
    // The mode this panel starts.
    GameMode gameModeToStart = GameMode::OneMatch;
    ListSkillChoosed m_SkillChoosed;
    // The catalogue's entries as of the latest opening.
    std::vector<SkillData*> m_ListSkillData;
    engine::Ref<SkillManager> m_SkillData;

    void OnEnable() override;
    // Opens the versus set-up (or starts a versus match) instead of the panel's own mode.
    void ButtonVersus();
    // Stores the mode, stops the music, arms the interstitial and loads the match.
    static void StartMatch(GameMode mode);
    void OnStart() override;
    void OnDestroy() override;

    // Highlights the stored band again, binds the items and restores the stored choice.
    void Init();
    // Makes the items of skills unlocked since the last opening choosable.
    void UpdateItemUnlock();
    // Shows the highlight of the skill's unlocked items.
    void SetSkill(int _idSkill);
    // Toggles a skill (a boxed int id): removes a chosen one, adds a new one while fewer than
    // three are chosen; then stores the choice.
    void ChooseSkill(const std::any& param);
    void ContinueToStartGame();
    // The level buttons' action, with the band 0, 1 or 2.
    void ChooseLevel(int index);

  private:
    // Arms the match interstitial: request one when the network is up and none is loaded, and mark
    // it to be shown at the match start.
    static void RequestMatchInterstitial();
    void SaveChoice();

    bool m_Listening = false;
};
