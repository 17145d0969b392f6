#pragma once
#include <array>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/CPUData.h"
#include "game/common/Enums.h"
#include "game/common/Singleton.h"
#include "game/match/PanelsGamePlay.h"
#include "game/online/PlayFabUserData.h"
#include "game/skills/ListSkillChoosed.h"

class ButtonUseSkill;
class InputControl;
class SkillManager;
class ShowCharacterResult;

// One side slot of the HUD: the character's avatar and name.
struct InfoPlayer {
    engine::Ref<engine::Image> avatarPlayer;
    engine::Ref<engine::Text> textNamePlayer;
};

// The match screen: clock and ring, scores, side slots, golden goal, the result, and the on-screen
// controls forwarded to the human's input. It draws the match state that GameController keeps and
// writes none of it.
class GamePlayUI : public Singleton<GamePlayUI> {
  public:
    PanelsGamePlay panelsGamePlay;
    engine::Ref<engine::Image> timeCountDown;
    engine::Ref<engine::Text> timeText;
    std::array<engine::Ref<engine::Text>, 2> textScore;
    std::vector<InfoPlayer> infoPlayer;
    engine::Ref<engine::GameObject> textGoldenGoal;
    engine::Ref<InputControl> inputControlPlayer;
    std::array<int, 2> m_ValueScore{0, 0};
    int m_CpuHeadIndex = 0;
    EnumsManager::FieldPlay m_PlayerField = EnumsManager::FieldPlay::Left;
    PlayFabUserData m_UserData;
    CPUData m_CPUData;
    std::vector<engine::SpriteRef> m_Avatar;
    engine::Ref<SkillManager> m_SkillManager;
    float m_TimeAnim = 0.3f;

    // Skill buttons, in screen order, and the "+N" that flies to the clock.
    std::vector<engine::Ref<ButtonUseSkill>> groupButtonSkills;
    // Versus: the second player's row, mirrored at the top right; hidden in the other modes.
    std::vector<engine::Ref<ButtonUseSkill>> groupButtonSkillsSecond;
    ListSkillChoosed skillData;
    engine::Ref<engine::Text> txtTimeEffect;
    engine::Vec3 m_PositionTimeEffectText;
    bool m_ShowGoldenGoal = false;

    // Result.
    engine::Ref<engine::Image> imageResult;
    std::vector<engine::SpriteRef> resultText;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Text> totalCoinText;
    engine::Ref<engine::GameObject> boardCoinTrans;
    engine::Ref<engine::GameObject> rewardCoinTrans;
    engine::Ref<engine::GameObject> psCoinAddTrans;
    std::vector<engine::Ref<engine::Button>> btnInResultpanel;
    std::array<engine::Ref<ShowCharacterResult>, 2> playerResult;
    // Versus: who won, in place of the outcome picture and the coins.
    engine::Ref<engine::Text> versusWinnerText;
    static constexpr const char* LEFT_WINS = "LEFT WINS";
    static constexpr const char* RIGHT_WINS = "RIGHT WINS";
    bool isWin = false;
    engine::Vec2 posBoardCoinRight{580, 78};
    engine::Vec2 posRewardCoinRight{-266, -9};
    engine::Vec2 posPsCoinAddRight{-191, 2};
    engine::Vec3 rotPsCoinAddRight{0, 90, 0};
    int m_RewardCoin = 0;
    ResultMatch resultMatch = ResultMatch::Win;
    bool m_FinishGame = false;
    int m_CountFinish = 0;

    void OnStart() override;
    void OnUpdate() override;
    /// The window losing focus (or the app going to the background) pauses a match in play.
    void OnApplicationPause(bool paused) override;

    void SetScoreText(int side, int score);
    bool CheckWinLose();
    void GetResult();
    void ButtonPause();
    void ButtonHome();
    // Plays the match just finished again, from its recording; it pays nothing.
    void ButtonWatchAgain();
    void ButtonShop();
    void ButtonResume();
    void ButtonPlayAgain();
    void ShowGoldenGoal();
    void SetNameCharacter();
    void SetUpButtonSkill();
    // Button `slot` of the skill row of the character on `side` (the human's, or in versus the
    // second player's); null outside the row.
    ButtonUseSkill* SkillButton(int side, int slot) const;
    // Shows a row's buttons for the skill ids in order and hides the rest.
    void FillSkillRow(const std::vector<engine::Ref<ButtonUseSkill>>& row, const std::vector<int>& ids);
    void ActionEffectTime(float timeEff);

    // Result and rewards.
    void FinishMatch();
    void SetPanelResult();
    int CalculateRewardScore();
    void ShowRewardCoin();
    void ShowPanelGameOver();
    void InteractiveButtons(bool isEnable);
    void ButtonNextTournament();
    void ChangeBoardCoin();

    // Forwarded on-screen controls.
    void HandlePointerLeftDown();
    void HandlePointerRightDown();
    void HandlePointerLeftUp();
    void HandlePointerRightUp();
    void HandlePointerJumpDown();
    void handlePointerJumpUp();
    void HandlePointerKickDown();
    void HandlePointerKickUp();
    void ButtonKick();

    // Shows the on-screen controls for touch play and hides them for keys and pads.
    void ShowTouchControls(bool show);

  private:
    // Redraws the clock, the ring and the scores where the match state has moved.
    void DrawMatchState();
    // A pad's disconnect pauses play; a pad connecting resumes a match that it paused.
    void FollowGamepads();
    bool m_PausedByGamepad = false;
    float m_ShownTime = 0;
    engine::FrameTask FillSideSlots();
    engine::FrameTask AnimGoldenGoal();
};
