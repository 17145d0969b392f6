#pragma once

namespace engine {
class Scene;
}

// Builds the "Home" scene: stadium backdrop, main menu, and its panels.
void BuildHomeScene(engine::Scene& scene);
