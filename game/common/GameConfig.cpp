/*
 * Reads and writes game settings as entries in the preference store, under fixed or composed keys.
 * The setters store what they are given; range checks happen only on reading and leave the stored
 * value as it is.
 */
#include "game/common/GameConfig.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/store/Prefs.h"

void GameConfig::SetBool(std::string_view name, bool value) {
    engine::Prefs::Get().SetInt(name, value ? 1 : 0);
}

void GameConfig::SetInt(std::string_view name, int value) {
    engine::Prefs::Get().SetInt(name, value);
}

bool GameConfig::GetBool(std::string_view name) {
    return engine::Prefs::Get().GetInt(name, 0) == 1;
}

int GameConfig::GetInt(std::string_view name) {
    return engine::Prefs::Get().GetInt(name, 0);
}

int GameConfig::GetIntInRange(std::string_view name, int lo, int hi, int absent) {
    // The absent value goes through the same check, so it has to lie in lo..hi to come back
    // unchanged.
    const int v = engine::Prefs::Get().GetInt(name, absent);
    if (v >= lo && v <= hi) return v;
    // Only values out of range get here, so one test picks the end: with 0..8, a stored 12 reads
    // as 8 and -3 as 0.
    const int read = v < lo ? lo : hi;
    engine::Log::Warning("GameConfig: stored \"" + std::string(name) + "\" is " + std::to_string(v) +
                         ", outside " + std::to_string(lo) + ".." + std::to_string(hi) + "; using " +
                         std::to_string(read));
    return read;
}

int GameConfig::GetLevelBot() {
    return GetIntInRange(DATA_LEVEL_BOT, 0, MAX_LEVEL_BOT, 0);
}

namespace {
std::string SelectedElementKey(ElementType type) {
    // Shoes gives "DataSelectElementShoes"; a value outside the enum has an empty name and gives
    // the bare prefix.
    return std::string(GameConfig::DATA_SELECT_ELEMENT) + std::string(ElementTypeName(type));
}
}  // namespace

void GameConfig::SetDataElementSelected(ElementType type, int index) {
    engine::Prefs::Get().SetInt(SelectedElementKey(type), index);
}

int GameConfig::GetDataElementSelected(ElementType type) {
    return engine::Prefs::Get().GetInt(SelectedElementKey(type), 0);
}

void GameConfig::SetGameMode(GameMode mode) {
    engine::Prefs::Get().SetString(DATA_GAMEMODE, engine::json::ToJson(mode));
}

GameMode GameConfig::GetGameMode() {
    // Stored text that yields no GameMode also ends as OneMatch.
    return engine::json::FromJson<GameMode>(engine::Prefs::Get().GetString(DATA_GAMEMODE))
        .value_or(GameMode::OneMatch);
}
