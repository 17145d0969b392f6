#pragma once
#include "engine/ui/Text.h"

// Counts a coin total up on the result screens.
class EffectAddCoin : public engine::Component {
  public:
    engine::Ref<engine::Text> textAddCoin;  // the running total
    engine::Ref<engine::Text> textSubCoin;  // what is still to move
    int m_CoinRecieve = 0;
    float m_TimeDuration = 0.05f;
    float m_NumDivide = 10;

    void AnimationCoin(int coinRecive);
    // The step of one tick: amount / m_NumDivide, halves to even, and never 0 for a positive
    // amount (small amounts would otherwise never arrive).
    int Step(int amount) const;

  private:
    engine::FrameTask CountUp(int amount);
};
