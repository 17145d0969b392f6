#pragma once
#include <any>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/UIController.h"
#include "game/tournament/PlayerBaseTournament.h"

// The tournament screen: the stored bracket revealed group by group, the key count, and one
// action button that continues to the next match or, once the tournament is over, starts a new
// one for a key. It keeps no tournament state of its own: every opening rebuilds the view.
class PanelTournament : public UIController {
  public:
    engine::Ref<UIController> panelChooseSkill;
    engine::Ref<UIController> panelGetMoreKey;
    std::vector<engine::Ref<PlayerBaseTournament>> listPlayerTournament;
    std::vector<engine::Ref<engine::GameObject>> groupScoreBoard;
    engine::Ref<engine::Button> buttonContinue;
    engine::Ref<engine::Image> textButton;
    // 0: "New Tournament", 1: "Continue".
    std::vector<engine::SpriteRef> textButtonSprite;
    engine::Ref<engine::Text> textNumOfKey;
    // The wait for the next key ("12:34"), empty while the keys are full.
    engine::Ref<engine::Text> textTimeNextKey;
    std::vector<engine::Ref<engine::GameObject>> groupNextRound;
    std::vector<engine::SpriteRef> m_ListAvatar;
    int m_CountTimesRandomAvatar = 10;
    int m_MaxPlayerRound1 = 8;
    bool m_IsGeneratorGroup8 = false;

    // Seconds between two groups of the reveal, and between two steps of the opening shuffle.
    static constexpr float TIME_REVEAL_GROUP = 0.5f;
    static constexpr float TIME_SHUFFLE_STEP = 0.05f;

    void OnStart() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void LoadTournament();
    void SetUpDataTournament();
    void RandomPlayersRound1();
    void ResetTournament();
    void ContinueToStartGame();
    void ChangeAvatarMyPlayer(const std::any& param);
    void CountingTimeGetKey();

    // The open sub-panel (the skill choice, else the key panel), which the back key closes before
    // the screen itself; nullptr when neither is open.
    UIController* ActiveSubPanel() const;

  private:
    engine::FrameTask Random8NewPlayers();
    engine::FrameTask FillData(int indexRound);
    void SetLabel(int entry);
    void SetButtonEnabled(bool enabled);

    bool m_Listening = false;
};
