#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/render/Sprite.h"

class DataCommon;

// The designer's catalogue file, relative to the assets folder.
inline constexpr const char* CATALOGUE_FILE = "data/catalogue.json";

// How the scene code turns catalogue data into object templates. Either may be empty; an item then
// has no template.
struct CatalogueTemplates {
    // Gets the whole stadium item (sky, stands, pitch, crowd, ...).
    std::function<engine::PrefabRef(const nlohmann::json& stadiumItem)> stadium;
    // Gets a shoe item's "effect" (never null: a shoe without one gets no call).
    std::function<engine::PrefabRef(const nlohmann::json& shoeEffect)> shoeEffect;
};

// Adds DataCommon and the five catalogues to `into` and fills them from the catalogue text. All
// fields are filled before any of their creation hooks run. A missing or malformed file, section
// or field is logged and replaced by a default (the conventional art of each kind, the first item
// owned), so the game always has something to show. Returns the registry added.
DataCommon* BuildDataCommon(engine::GameObject& into, const std::string& catalogueJsonText,
                            const CatalogueTemplates& templates);

// A catalogue picture: a path under the assets folder, or {"path", "pixelsPerUnit" (default 100),
// "pivot": [x, y] from the bottom left (default the centre)}. Null for null, an empty path or a
// malformed entry (logged with `where`).
engine::SpriteRef CataloguePicture(const nlohmann::json& entry, const std::string& where = "picture");
