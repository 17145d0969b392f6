#pragma once
#include <string>

namespace engine {

// Where data files live: $PITCHSIDE_ASSETS if set, else share/pitchside/assets beside the
// executable's bin/ folder when the game is installed, else the source tree's assets/ folder.
struct Assets {
    static std::string Root();
    static std::string Path(const std::string& relative) { return Root() + "/" + relative; }
    // Whole file as text; empty (and a logged warning) when it cannot be read.
    static std::string ReadText(const std::string& relative);
    static bool Exists(const std::string& relative);
};

}  // namespace engine
