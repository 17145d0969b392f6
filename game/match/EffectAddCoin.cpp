/*
 * Moves a reward into the displayed total tick by tick: AnimationCoin starts the CountUp task,
 * which takes its pace from Step and touches only the two texts.
 */
#include "game/match/EffectAddCoin.h"

#include <cfenv>
#include <cmath>

#include "engine/core/GameObject.h"
#include "game/common/Saturating.h"

int EffectAddCoin::Step(int amount) const {
    int step = static_cast<int>(std::nearbyint(amount / m_NumDivide));  // FE_TONEAREST: halves to even
    if (amount > 0 && step < 1) step = 1;
    return step;
}

void EffectAddCoin::AnimationCoin(int coinRecive) {
    m_CoinRecieve = coinRecive;
    StartTask(CountUp(coinRecive));
}

engine::FrameTask EffectAddCoin::CountUp(int amount) {
    int myCoin = 0;
    if (auto* t = textAddCoin.get()) {
        try {
            // The starting total is read back from the text itself; text that is not a number
            // counts as 0.
            myCoin = std::stoi(t->text);
        } catch (...) {
            myCoin = 0;
        }
    }
    if (auto* t = textSubCoin.get()) {
        t->gameObject().SetActive(true);
        t->text = "+" + std::to_string(amount);
    }
    // Steps may overshoot, so the exact target is kept for the end. With 25 coins the step is 2
    // (2.5 to even): 13 ticks move 26, and the last line sets the right total.
    const int target = SaturatingAdd(myCoin, amount);
    const int step = Step(amount);
    while (myCoin < target) {
        myCoin = SaturatingAdd(myCoin, step);
        amount -= step;
        m_CoinRecieve = amount;
        if (auto* t = textAddCoin.get()) t->text = std::to_string(myCoin);
        if (auto* t = textSubCoin.get()) t->text = std::to_string(std::max(amount, 0));
        co_await engine::WaitForSeconds{m_TimeDuration};
    }
    co_await engine::WaitForEndOfFrame{};
    if (auto* t = textAddCoin.get()) t->text = std::to_string(target);
    if (auto* t = textSubCoin.get()) t->gameObject().SetActive(false);
}
