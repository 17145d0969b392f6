#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/Prefab.h"

// The template of a stadium item: sky, stands, crowd and pitch, drawn behind the play.
engine::PrefabRef BuildStadiumTemplate(const nlohmann::json& stadiumItem);
