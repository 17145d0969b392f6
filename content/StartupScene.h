#pragma once

namespace engine {
class Scene;
}

// Builds the start-up scene: the logo and a progress bar while "Home" loads behind it.
void BuildStartupScene(engine::Scene& scene);
