#pragma once
#include "game/cpu/fsm/State.h"

// One-shot that does nothing: while the ball is at the shoe it holds back the skill transition;
// the CPU's kicks come from ball contact.
class StateKick : public FSMTemplate::State {
  public:
    explicit StateKick(FSMTemplate::StateType type) : State(type) {}
    void Enable() override {}
};
