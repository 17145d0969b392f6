/*
 * Chooses, opens and owns the process-wide preference store. The first Get with nothing installed
 * calls OpenDefault, which takes the folder from the environment, creates it and opens the SQLite
 * file inside. A failure at one of these steps gives a memory store that carries the reason, so
 * callers get a working store either way.
 */
#include "engine/store/Prefs.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "engine/store/SqlitePreferenceStore.h"

namespace engine {
namespace {

std::unique_ptr<IPreferenceStore>& Installed() {
    static std::unique_ptr<IPreferenceStore> store;
    return store;
}

// Unset and empty variables both come back empty, so DataDirectory passes over either and tries
// its next choice.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

}  // namespace

IPreferenceStore& Prefs::Get() {
    auto& store = Installed();
    if (!store) store = OpenDefault();
    return *store;
}

void Prefs::Install(std::unique_ptr<IPreferenceStore> store) {
    // Destroys the store held before, so references from an earlier Get must not be used
    // afterwards; installing null makes the next Get open the default.
    Installed() = std::move(store);
}

std::string Prefs::DataDirectory() {
    if (std::string dir = Env("PITCHSIDE_DATA_DIR"); !dir.empty()) return dir;
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/') return xdg + "/pitchside";
    // HOME=/home/me gives /home/me/.local/share/pitchside.
    if (std::string home = Env("HOME"); !home.empty()) return home + "/.local/share/pitchside";
    return {};
}

std::string Prefs::DefaultPath() {
    std::string dir = DataDirectory();
    // Without this check an empty folder would turn into a path at the filesystem root.
    return dir.empty() ? std::string() : dir + "/" + FILE_NAME;
}

std::unique_ptr<IPreferenceStore> Prefs::OpenDefault() {
    std::string dir = DataDirectory();
    if (dir.empty()) {
        Log::Error("Preference store: no data folder (HOME is not set); progress is kept in memory only");
        return std::make_unique<MemoryPreferenceStore>(std::string("no data folder (HOME is not set)"));
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // A folder that already exists is not an error, so ec is set only when the folder cannot be
    // used or made.
    if (ec) {
        Log::Error("Preference store: cannot create the data folder " + dir + " (" + ec.message() +
                   "); progress is kept in memory only");
        return std::make_unique<MemoryPreferenceStore>("cannot create the data folder (" + ec.message() +
                                                       ")");
    }
    if (auto store = SqlitePreferenceStore::Open(dir + "/" + FILE_NAME)) return store;
    Log::Error("Preference store: progress is kept in memory only");
    return std::make_unique<MemoryPreferenceStore>(std::string("the store file cannot be used"));
}

}  // namespace engine
