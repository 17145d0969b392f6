#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class GamePlayUI;
class HomeManager;
class PanelTournament;
class PanelResultTournament;

// The tournament screen of "Home" (the bracket, its skill choice and the key panel), built on the
// home canvas and wired into the home screen.
PanelTournament* BuildTournamentScreens(engine::Scene& scene, engine::GameObject& canvas, HomeManager& home);

// The tournament result of the match scene, built on the HUD canvas and handed to the HUD.
PanelResultTournament* BuildTournamentResult(engine::GameObject& canvas, GamePlayUI& ui);
