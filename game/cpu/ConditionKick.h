/*
 * Holds the two references and the reach for a plain distance test between ball and shoe.
 */
#pragma once
#include "engine/core/Engine.h"
#include "game/cpu/fsm/ICondition.h"

// The ball is within reach of the CPU's shoe.
class ConditionKick : public FSMTemplate::ICondition {
  public:
    // Inclusive: a ball exactly 1.0 away is still within reach.
    static constexpr float DISTANCE_BALL_SHOE = 1.0f;

    engine::Ref<engine::GameObject> ball;
    engine::Ref<engine::GameObject> shoe;

    ConditionKick(engine::Ref<engine::GameObject> ball, engine::Ref<engine::GameObject> shoe)
        : ball(ball), shoe(shoe) {}
    bool Check() override;

  private:
    bool m_Warned = false;
};
