#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class HomeManager;
class PanelChooseLevel;

// The level-and-skill panel of a single match: three band buttons (wired into the home screen's
// level buttons), one item per skill of the scene's catalogue, and the continue button.
PanelChooseLevel* BuildChooseLevelPanel(engine::Scene& scene, engine::GameObject& canvas, HomeManager& home);
