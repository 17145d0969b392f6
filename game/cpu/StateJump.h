#pragma once
#include "engine/core/Engine.h"
#include "game/common/Enums.h"
#include "game/cpu/fsm/State.h"

class Movement;

// One-shot: a short run toward the own goal side, then a jump (only from the ground).
class StateJump : public FSMTemplate::State {
  public:
    engine::Ref<Movement> movement;
    EnumsManager::FieldPlay field = EnumsManager::FieldPlay::Right;

    explicit StateJump(FSMTemplate::StateType type) : State(type) {}
    void Enable() override;
    void Disable() override {}
};
