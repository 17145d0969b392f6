#include "engine/core/Assets.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

std::string Assets::Root() {
    if (const char* env = std::getenv("PITCHSIDE_ASSETS"); env && *env) return env;
    return PITCHSIDE_ASSET_DIR;
}

std::string Assets::ReadText(const std::string& relative) {
    std::ifstream in(Path(relative), std::ios::binary);
    if (!in) {
        Log::Warning("cannot read asset " + relative);
        return {};
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool Assets::Exists(const std::string& relative) { return std::ifstream(Path(relative)).good(); }

}  // namespace engine
