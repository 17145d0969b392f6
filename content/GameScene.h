#pragma once
#include "engine/core/Scene.h"

// The match scene: pitch, goals, the two characters, the ball, the HUD and its panels.
void BuildGameScene(engine::Scene& scene);
