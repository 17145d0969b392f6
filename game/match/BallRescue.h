#pragma once
#include "engine/core/Engine.h"

class BallController;

// A safety net under the physics: a ball squeezed through the pitch or out of the stadium comes
// back to its kick-off spot instead of leaving the match without a ball.
class BallRescue : public engine::Component {
  public:
    engine::Ref<BallController> ball;
    engine::Rect bounds{-10.5f, -3.8f, 21.f, 12.f};  // where the ball may be, world units

    void OnFixedUpdate() override;
};
