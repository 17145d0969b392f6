/*
 * Builds one JSON object of settings from layered sources and answers typed lookups on it. Load
 * starts empty, merges the shipped file, then the player's file, and sets the environment values
 * last, so a later source replaces an earlier one. The result sits in one process-wide slot that
 * Get fills on first use and that Install, Reload and WriteUserValue change.
 */
#include "engine/store/Settings.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/store/Prefs.h"

namespace engine {
namespace {

// An empty optional means nothing has been loaded yet, which is what Get and WriteUserValue test
// before calling Load.
std::optional<Settings>& Installed() {
    static std::optional<Settings> settings;
    return settings;
}

// Environment variables that stand for one setting each.
constexpr std::pair<const char*, const char*> ENV_OVERRIDES[] = {
    {"PITCHSIDE_BACKEND", "backend"},
};

}  // namespace

const Settings& Settings::Get() {
    auto& s = Installed();
    if (!s) s = Load();
    return *s;
}

void Settings::Install(Settings settings) {
    Installed() = std::move(settings);
}

void Settings::Reload() {
    Installed() = Load();
}

Settings Settings::Load() {
    Settings s;
    std::string shipped = std::string("data/") + FILE_NAME;
    if (Assets::Exists(shipped)) s.Merge(Assets::ReadText(shipped), shipped);
    // Without this check an empty folder name would turn the path into "/settings.json".
    if (std::string dir = Prefs::DataDirectory(); !dir.empty()) {
        std::string path = dir + "/" + FILE_NAME;
        if (std::ifstream in(path, std::ios::binary); in) {
            std::ostringstream text;
            text << in.rdbuf();
            s.Merge(text.str(), path);
        }
    }
    // The value is stored as a string whatever it looks like, so Int on such a key gives its
    // fallback. A variable set to nothing still replaces the lower layers.
    for (const auto& [env, key] : ENV_OVERRIDES)
        if (const char* v = std::getenv(env)) s.Set(key, std::string(v));
    return s;
}

void Settings::Merge(std::string_view jsonText, std::string_view origin) {
    nlohmann::json doc = nlohmann::json::parse(jsonText, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Warning("settings " + std::string(origin) + " is not a JSON object; ignored");
        return;
    }
    // Values are replaced whole, not merged deeper: {"a":{"x":1}} over {"a":{"x":0,"y":2}} leaves
    // "a" with only "x".
    for (auto& [key, value] : doc.items()) m_Values[key] = value;
}

std::string Settings::String(std::string_view key, std::string_view fallback) const {
    auto it = m_Values.find(key);
    if (it == m_Values.end() || !it->is_string()) return std::string(fallback);
    return it->get<std::string>();
}

int Settings::Int(std::string_view key, int fallback) const {
    auto it = m_Values.find(key);
    if (it == m_Values.end() || !it->is_number_integer()) return fallback;
    auto v = it->get<long long>();
    // The read is done in a wider type so that 3000000000 gives the fallback instead of being cut
    // down to an int.
    if (v < INT32_MIN || v > INT32_MAX) return fallback;
    return static_cast<int>(v);
}

bool Settings::Has(std::string_view key) const {
    return m_Values.contains(key);
}

// The reference points into this object, so don't keep it across a Set, Merge or Reload. A stored
// null looks the same as an absent key here; Has tells them apart.
const nlohmann::json& Settings::Value(std::string_view key) const {
    static const nlohmann::json NONE;
    auto it = m_Values.find(key);
    return it == m_Values.end() ? NONE : *it;
}

bool Settings::WriteUserValue(std::string_view key, nlohmann::json value) {
    const std::string dir = Prefs::DataDirectory();
    if (dir.empty()) {
        Log::Warning("settings: no data folder to keep " + std::string(key) + " in");
        return false;
    }
    const std::string path = dir + "/" + FILE_NAME;
    nlohmann::json doc = nlohmann::json::object();
    if (std::ifstream in(path, std::ios::binary); in) {
        std::ostringstream text;
        text << in.rdbuf();
        // A zero-byte file counts as an empty object; parsing it would fail and block the save.
        if (!text.str().empty()) {
            doc = nlohmann::json::parse(text.str(), nullptr, false);
            if (doc.is_discarded() || !doc.is_object()) {
                Log::Warning("settings " + path + " is not a JSON object; " + std::string(key) +
                             " not saved, the file is left as it is");
                return false;
            }
        }
    }
    // Copied, not moved, because the installed settings take the value at the end.
    doc[std::string(key)] = value;
    std::error_code ec;
    // The error is not checked here: if the folder is still missing, opening the temporary file
    // fails and is reported below.
    std::filesystem::create_directories(dir, ec);
    const std::string temp = path + ".tmp";
    {
        // The inner block closes the stream before the rename. The flush pushes buffered text out
        // so that a late write error shows in the check.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << doc.dump(2) << "\n";
        out.flush();
        if (!out) {
            Log::Warning("settings: cannot write " + temp);
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        Log::Warning("settings: cannot replace " + path);
        std::filesystem::remove(temp, ec);
        return false;
    }
    auto& installed = Installed();
    if (!installed) installed = Load();
    // Memory changes only after the file has been replaced. The new value also covers one from the
    // environment until the layers are loaded again.
    installed->Set(key, std::move(value));
    return true;
}

void Settings::Set(std::string_view key, nlohmann::json value) {
    m_Values[std::string(key)] = std::move(value);
}

}  // namespace engine
