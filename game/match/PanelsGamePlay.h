#pragma once
#include "engine/core/Engine.h"

class UIController;

// The match scene's panels, held by the HUD controller.
struct PanelsGamePlay {
    engine::Ref<engine::GameObject> panelButtonsController;
    engine::Ref<engine::GameObject> panelHUD;
    engine::Ref<UIController> panelResult;
    engine::Ref<UIController> panelPause;
    engine::Ref<UIController> panelEffect;
    engine::Ref<UIController> panelResultTournament;
    engine::Ref<UIController> panelIntro;
};
