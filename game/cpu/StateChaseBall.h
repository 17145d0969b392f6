#pragma once
#include <array>

#include "engine/core/Engine.h"
#include "game/common/Enums.h"
#include "game/cpu/fsm/State.h"

class CharacterControl;
class Movement;

// The ball is on the CPU's half: run to a point just behind it, on the CPU's own goal side.
class StateChaseBall : public FSMTemplate::State {
  public:
    engine::Ref<CharacterControl> character;
    engine::Ref<Movement> movement;
    float speed = 0;
    engine::Ref<engine::GameObject> ball;
    engine::Ref<engine::GameObject> cpu;
    EnumsManager::FieldPlay field = EnumsManager::FieldPlay::Right;
    // Offsets behind the ball, indexed by side; smaller when miniature, larger when giant.
    std::array<float, 2> extraPosX{-0.75f, 0.75f};
    std::array<float, 2> extraPosXOnSkillMiniature{-0.1f, 0.1f};
    std::array<float, 2> extraPosXOnSkillGrant{-1.3f, 1.3f};

    static constexpr float SLOW_RADIUS = 0.3f;
    static constexpr float SLOW_SPEED = 1.2f;

    using State::State;
    void Enable() override;
    void RunFixedUpdate() override;
    void Disable() override;
};
