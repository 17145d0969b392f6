/*
 * Keeps the scene names and their builder functions in one table; registration and the name list
 * both walk it from the top, so a new entry appears in both, in the same order.
 */
#include "content/Scenes.h"

#include "engine/core/SceneManager.h"

#include "content/GameScene.h"
#include "content/HomeScene.h"
#include "content/StartupScene.h"

namespace {

struct SceneEntry {
    const char* name;
    void (*build)(engine::Scene&);
};

constexpr SceneEntry SCENES[] = {
    {"Startup", BuildStartupScene},
    {"Home", BuildHomeScene},
    {"Game", BuildGameScene},
};

}  // namespace

void RegisterScenes(engine::SceneManager& scenes) {
    for (const auto& s : SCENES) scenes.RegisterScene(s.name, s.build);
}

std::vector<std::string> SceneNames() {
    std::vector<std::string> names;
    for (const auto& s : SCENES) names.emplace_back(s.name);
    return names;
}
