#pragma once
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

// The match screen while a replay plays: the pause gives way to a "REPLAY" badge and a
// fast-forward toggle (Space held does the same); the HUD leaves out the touch controls.
class ReplayHud : public engine::Component {
  public:
    engine::Ref<engine::GameObject> badge;
    engine::Ref<engine::GameObject> pauseButton;
    engine::Ref<engine::Text> fastLabel;

    void OnUpdate() override;
    void ButtonFastForward();
};
