#include "engine/core/Assets.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// An installed game keeps its assets in share/pitchside/assets beside its bin/ folder, wherever the
// prefix is; a build keeps them in the source tree.
std::string FindRoot() {
    if (const char* env = std::getenv("PITCHSIDE_ASSETS"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path installed = exe.parent_path().parent_path() / "share" / "pitchside" / "assets";
        if (fs::is_directory(installed / "data", ec)) return installed.string();
    }
    return PITCHSIDE_ASSET_DIR;
}

}  // namespace

std::string Assets::Root() {
    // The environment is read each time (tests point it elsewhere); the executable's place is not.
    if (const char* env = std::getenv("PITCHSIDE_ASSETS"); env && *env) return env;
    static const std::string root = FindRoot();
    return root;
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

bool Assets::Exists(const std::string& relative) {
    return std::ifstream(Path(relative)).good();
}

}  // namespace engine
