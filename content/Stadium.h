#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/Prefab.h"

// The template of a stadium item: sky, stands, pitch and the scenery that lives in them (crowd,
// clouds, ...), drawn behind the play; a match's copy greets the players with confetti.
engine::PrefabRef BuildStadiumTemplate(const nlohmann::json& stadiumItem);
// The same stadium as a menu backdrop: no opening confetti.
engine::PrefabRef BuildStadiumBackdropTemplate(const nlohmann::json& stadiumItem);
