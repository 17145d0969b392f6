#pragma once
#include "game/common/Enums.h"

// A character's tuning and state, one per character, filled in the scene.
struct CharacterProperty {
    float moveSpeed = 6.f;
    float jumpForce = 12.f;
    EnumsManager::State state = EnumsManager::State::Landing;
    EnumsManager::FieldPlay field = EnumsManager::FieldPlay::Left;
    EnumsManager::MoveDirection direction = EnumsManager::MoveDirection::Stop;
};
