#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// The game's settings: hosts and identifiers of outside services, switches a player or a studio may
// change without a rebuild. Three layers, later ones winning key by key: the shipped
// assets/data/settings.json, then settings.json in the player's data folder, then the environment
// (PITCHSIDE_BACKEND sets "backend"). A missing or malformed layer is logged and skipped.
class Settings {
  public:
    static constexpr const char* FILE_NAME = "settings.json";

    /// The process-wide settings, read from the three layers on first use.
    static const Settings& Get();
    /// Replaces the process-wide settings (tests, tools); Reload() reads the layers again.
    static void Install(Settings settings);
    static void Reload();

    /// The three layers as they are on disk and in the environment now.
    static Settings Load();
    /// Lays the members of a JSON object over these; anything else is logged and ignored.
    void Merge(std::string_view jsonText, std::string_view origin);

    /// A string value; `fallback` when absent or not a string.
    std::string String(std::string_view key, std::string_view fallback = "") const;
    /// A whole-number value; `fallback` when absent or not a whole number that fits an int.
    int Int(std::string_view key, int fallback = 0) const;
    bool Has(std::string_view key) const;
    /// The raw value of a key; null when absent.
    const nlohmann::json& Value(std::string_view key) const;
    void Set(std::string_view key, nlohmann::json value);

    /// Writes one key into the player's settings.json (created if needed), keeping every other
    /// key of that file, and into the process-wide settings. The file is replaced whole, never
    /// left half-written. False (logged) when there is no data folder, the file there is not a
    /// JSON object (it is left as the player wrote it), or it cannot be written.
    static bool WriteUserValue(std::string_view key, nlohmann::json value);

  private:
    nlohmann::json m_Values = nlohmann::json::object();
};

}  // namespace engine
