#pragma once
#include <memory>

#include "engine/core/Engine.h"
#include "game/cpu/fsm/ICondition.h"

// From level 2: the ball is in the human's half and the human is well away from it.
class ConditionTakeField : public FSMTemplate::ICondition {
  public:
    static constexpr float DISTANCE_BALL_PLAYER = 3.0f;

    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> ball;
    int botLevel = 0;
    std::shared_ptr<FSMTemplate::ICondition> freePlayCondition;

    ConditionTakeField(engine::Ref<engine::GameObject> player, engine::Ref<engine::GameObject> ball,
                       int botLevel, std::shared_ptr<FSMTemplate::ICondition> freePlayCondition)
        : player(player), ball(ball), botLevel(botLevel), freePlayCondition(std::move(freePlayCondition)) {}
    bool Check() override;

  private:
    bool m_Warned = false;
};
