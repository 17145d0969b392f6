#pragma once
#include "engine/core/Engine.h"
#include "game/common/Enums.h"
#include "game/cpu/fsm/State.h"

class Movement;

// The human threatens: run back to the own goal line, then stop steering until entered again.
class StateDeFense : public FSMTemplate::State {
  public:
    static constexpr float BORDER_LEFT = -9.0f;
    static constexpr float BORDER_RIGHT = 9.0f;
    static constexpr float SETTLE_RADIUS = 0.1f;

    float speed = 0;
    engine::Ref<Movement> movement;
    engine::Ref<engine::GameObject> cpu;
    EnumsManager::FieldPlay cpuField = EnumsManager::FieldPlay::Right;
    bool m_IsDefense = false;
    float m_FieldBorder = BORDER_RIGHT;

    using State::State;
    void Enable() override;
    void RunFixedUpdate() override;
    void Disable() override;
    void SetBorder();
};
