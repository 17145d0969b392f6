#pragma once
#include "engine/core/SceneManager.h"

// The game's scenes: "Startup" (preloads the menu behind a progress bar), "Home" and "Game".
void RegisterScenes(engine::SceneManager& scenes);
