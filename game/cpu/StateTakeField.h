#pragma once
#include "engine/core/Engine.h"
#include "game/cpu/fsm/State.h"

class Movement;

// The human has left the ball on its own half: follow the ball.
class StateTakeField : public FSMTemplate::State {
  public:
    static constexpr float SLOW_RADIUS = 0.3f;
    static constexpr float SLOW_SPEED = 1.2f;

    float speed = 0;
    engine::Ref<engine::GameObject> ball;
    engine::Ref<engine::GameObject> cpu;
    engine::Ref<Movement> movement;

    using State::State;
    void Enable() override;
    void RunFixedUpdate() override;
};
