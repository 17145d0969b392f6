#pragma once
#include "engine/core/Engine.h"
#include "game/cpu/fsm/ICondition.h"

// The human is about as far from the centre line as the ball, on either half.
class ConditionDefense : public FSMTemplate::ICondition {
  public:
    static constexpr float DISTANCE_BALL_PLAYER = 1.0f;

    engine::Ref<engine::GameObject> ball;
    engine::Ref<engine::GameObject> player;

    ConditionDefense(engine::Ref<engine::GameObject> ball, engine::Ref<engine::GameObject> player)
        : ball(ball), player(player) {}
    bool Check() override;

  private:
    bool m_Warned = false;
};
