/*
 * Holds the references and limits for the jump test, which compares head and ball positions on
 * each check.
 */
#pragma once
#include "engine/core/Engine.h"
#include "game/common/Enums.h"
#include "game/cpu/fsm/ICondition.h"

class CharacterControl;

// The ball is airborne, near the head and in front of it (toward the human's goal).
class ConditionJump : public FSMTemplate::ICondition {
  public:
    // Straight-line head-to-ball distance, inclusive: a ball exactly 5.2 away still passes.
    static constexpr float CHECK_JUMP_RADIUS = 5.2f;

    engine::Ref<CharacterControl> player;
    engine::Ref<engine::GameObject> cpu;
    engine::Ref<engine::GameObject> ball;
    engine::Ref<engine::GameObject> head;
    // Picks the direction of the x test: on Right a head at 6 accepts a ball below 6.2, on Left a
    // head at -6 accepts one above -5.8.
    EnumsManager::FieldPlay field = EnumsManager::FieldPlay::Right;

    ConditionJump(engine::Ref<CharacterControl> player, engine::Ref<engine::GameObject> cpu,
                  engine::Ref<engine::GameObject> head, engine::Ref<engine::GameObject> ball,
                  EnumsManager::FieldPlay field)
        : player(player), cpu(cpu), ball(ball), head(head), field(field) {}
    bool Check() override;

  private:
    bool m_Warned = false;
};
