#pragma once
#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Scene;
}  // namespace engine
class PanelGetMoreKey;
class PanelResultTournament;

// The advert managers of the run and of each scene, with their identifiers from the settings.

// The two interstitial managers that live for the run (later copies destroy themselves), the
// start-up interstitial's loading overlay, and the rule that no card covers a match in play.
void AddAdManagers(engine::Scene& scene);
// The key panel's rewarded video: a scene-bound manager beside the panel, its video button.
void AddRewardedVideo(engine::GameObject& parent, PanelGetMoreKey& panel);
// The tournament result's double-coin button, paid by a rewarded video watched to the end.
void AddDoubleCoinVideo(engine::GameObject& parent, PanelResultTournament& panel);
// A bottom banner that shows while `holder` is enabled.
void AddBanner(engine::GameObject& holder);
// A native advert strip centred at `position` of `parent`, asked for each time `parent` is enabled.
void AddNativeAd(engine::GameObject& parent, engine::Vec2 position);
