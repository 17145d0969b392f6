#pragma once
#include <array>

#include "game/match/EffectAddCoin.h"
#include "game/shell/UIController.h"

// The result panel: the outcome, both characters and a coin count-up; the buttons by game mode.
class PanelResult : public UIController {
  public:
    engine::Ref<EffectAddCoin> effectAddCoin;
    engine::Ref<engine::GameObject> psCoinAdd;
    std::array<engine::Ref<engine::GameObject>, 3> groupButton;  // by GameMode
    float m_WaitTime = 1;

    void OnEnable() override;
    void OnStart() override;
    // Runs the coin count-up again (the scene may ask for it).
    void ShowCoin();

  private:
    engine::FrameTask CoinSequence();
};
