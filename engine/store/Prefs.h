#pragma once
#include <memory>
#include <string>

#include "engine/store/IPreferenceStore.h"

namespace engine {

// The process-wide preference store the game reads and writes. Opened lazily at the user's data
// folder; tests and tools install their own.
class Prefs {
  public:
    static constexpr const char* FILE_NAME = "prefs.sqlite";

    // The installed store, opening the default one on first use (never fails: falls back to
    // memory, logged).
    static IPreferenceStore& Get();
    // Replaces the store; null drops it, so the next Get opens the default again.
    static void Install(std::unique_ptr<IPreferenceStore> store);

    // $PITCHSIDE_DATA_DIR, else $XDG_DATA_HOME/pitchside, else ~/.local/share/pitchside; empty
    // when none can be told.
    static std::string DataDirectory();
    static std::string DefaultPath();
    // Creates the data folder and opens the store file there, or a memory store when that fails.
    static std::unique_ptr<IPreferenceStore> OpenDefault();
};

}  // namespace engine
