#pragma once
#include <any>
#include <array>
#include <functional>

#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/match/EffectAddCoin.h"
#include "game/shell/UIController.h"

// The end of the player's tournament, in the match scene: the title by outcome, the player's
// name, the tournament's reward paid into the wallet and counted up, and the way back to the
// bracket.
class PanelResultTournament : public UIController {
  public:
    engine::Ref<engine::Text> textTotalCoin;
    engine::Ref<engine::Text> textCoinRecieve;
    engine::Ref<engine::Text> textUserName;
    engine::Ref<engine::Image> imageShadow;
    engine::Ref<engine::Image> imageTitle;
    engine::Ref<engine::Button> buttonHome;
    engine::Ref<engine::Button> buttonDoubleCoin;
    // 0: after the won final, 1: after a lost match.
    std::array<engine::SpriteRef, 2> resultText;
    engine::Color textColor = engine::Color::FromHex("#ffd54a");
    engine::Ref<EffectAddCoin> effectAddCoin;
    engine::Ref<engine::GameObject> psCoinAdd;
    float m_WaitTime = 1;
    int m_CoinRecieve = 0;

    void OnStart() override;
    void OnEnable() override;
    void OnDestroy() override;

    void ShowInfomationPanel();
    void BackHomeTournament();
    void EffectDoubleCoin(const std::any& param);
    /// A rewarded video watched to its end: pays the reward a second time (once per tournament)
    /// and shows the doubled amount.
    void DoubleReward();

    // The rewarded video, when advertising provides one: whether one is loaded, and showing it with
    // what to do once it has paid. The double-coin button shows only while one is loaded.
    std::function<bool()> isRewardedVideoLoaded;
    std::function<void(std::function<void()> onReward)> showRewardedVideo;
    void OnUpdate() override;

    // True once the reward of the current tournament is in the wallet; a new bracket clears it.
    static bool IsRewardPaid();
    static bool IsRewardDoubled();

  private:
    engine::FrameTask WaitStartAnim(float waitTime);
    engine::TaskHandle m_CountUp;
    bool m_Listening = false;
};
