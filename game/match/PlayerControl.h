#pragma once
#include "game/match/CharacterControl.h"

class InputControl;

// The human's character: reads the input flags every physics step.
class PlayerControl : public CharacterControl {
  public:
    engine::Ref<InputControl> input;
    engine::Ref<engine::GameObject> arrow;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnContactBegin(const engine::Contact2D& contact) override;
    void OnFixedUpdate() override;
    void OnUpdate() override;
    void Jump() override;
};
