#pragma once
#include "engine/core/Engine.h"
#include "game/cpu/fsm/State.h"

class Movement;

// The ball is with the human: wander, half a second left or right about once a second.
class StateFreePlay : public FSMTemplate::State {
  public:
    float speed = 0;
    engine::Ref<Movement> movement;
    float m_FreePlayCounter = 0;  // kept across visits

    using State::State;
    void Enable() override;
    void RunUpdate() override {}
    void RunFixedUpdate() override;
    void Disable() override;
};
