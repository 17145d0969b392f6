#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class HomeManager;
class PanelChooseLevel;
class PanelVersusSetup;
enum class GameMode;

// The level-and-skill panel of a single match: three band buttons (wired into the home screen's
// level buttons), one item per skill of the scene's catalogue, and the continue button. The
// tournament's own copy has no band buttons: its level comes with the round.
PanelChooseLevel* BuildChooseLevelPanel(engine::Scene& scene, engine::GameObject& canvas, HomeManager& home);
PanelChooseLevel* BuildChooseSkillPanel(engine::Scene& scene, engine::GameObject& canvas, const char* name,
                                        GameMode mode, HomeManager* bandsOwner);
// The versus set-up, opened over the level panel by its VERSUS button: each side's head, shoe
// and skills, and the button that starts the match.
PanelVersusSetup* BuildVersusSetupPanel(engine::Scene& scene, engine::GameObject& canvas);
