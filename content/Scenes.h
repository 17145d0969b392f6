#pragma once
#include <string>
#include <vector>

namespace engine {
class SceneManager;
}

// The game's scenes: "Startup" (preloads the menu behind a progress bar), "Home" and "Game".
void RegisterScenes(engine::SceneManager& scenes);
// Their names, in registration order (for the command line and tools).
std::vector<std::string> SceneNames();
