#pragma once
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class RigidBody2D;
}

// What brings a stadium to life, read from its catalogue item ("crowd" and "ambient"): the crowd
// strips and their looks, drifting clouds and banners, spinning sun rays, twinkling stars, a
// decoration that may or may not fly by, and the confetti of the opening.
struct StadiumScenery;
// [x, y] of the scene data, or the fallback.
engine::Vec2 ReadVec2(const nlohmann::json& j, engine::Vec2 fallback);
std::shared_ptr<const StadiumScenery> ReadStadiumScenery(const nlohmann::json& stadiumItem);

// Builds the scenery under a stadium's root. The stadium's own layers are drawn at sortingOrder 0
// (sky), 10 (stands) and 60 (pitch) of the background layer; the scenery fits between them.
// `opening` adds the confetti burst that greets a match.
void BuildStadiumScenery(engine::GameObject& stadium, const StadiumScenery& scenery, bool opening);

// The home screen's backdrop: the first stadium of the catalogue with its scenery (no opening),
// and the camera fitted like the match's.
void BuildHomeStadium(engine::GameObject& camera, engine::GameObject& backdrop);

// Twinkles around the title: stars that flare and fade, one at a time, at random moments.
void AddLogoStars(engine::GameObject& logo);

// Stars that pop and spin each time their panel opens, at `positions` (canvas units from the
// centre of `content`); with `keepTwinkling` they go on lighting up one by one while it is open.
void AddPanelStars(engine::GameObject& content, const std::vector<engine::Vec2>& positions, float size,
                   bool keepTwinkling);

// The flame behind a flying shot faces the way the ball flies.
void FaceTheFlight(engine::GameObject& effect, engine::RigidBody2D& body);
