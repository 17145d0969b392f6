// The data files a designer edits under assets/data, read from arbitrary text. One source, one
// target per file: FUZZ_ASSET picks which reader this build of it exercises.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "TestProcess.h"
#include "content/CatalogueLoader.h"
#include "content/CommonObjects.h"
#include "content/Effects.h"
#include "content/MatchTuning.h"
#include "content/Stadium.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/Settings.h"

// Numbered from 1: the preprocessor reads an undefined name as 0, so a build that sets no
// FUZZ_ASSET matches none of the branches below and stops at the #error.
#define ASSET_CATALOGUE 1
#define ASSET_MATCH 2
#define ASSET_PARTICLES 3
#define ASSET_SETTINGS 4
#define ASSET_SOUNDS 5

namespace {

// A build calls at most one of these three readers, and the match and sound builds call none, so
// each is marked as possibly unused.
[[maybe_unused]] void Catalogue(const std::string& text) {
    ResetGameProcess();
    {
        auto engine = std::make_unique<engine::Engine>();
        engine::Scene& scene = engine->sceneManager().CreateLiveScene("Fuzz");
        CatalogueTemplates templates;
        templates.stadium = BuildStadiumTemplate;
        // Whatever JSON a shoe entry carries, the answer is an empty prefab reference; the stadium
        // goes through the real builder.
        templates.shoeEffect = [](const nlohmann::json&) { return engine::PrefabRef(); };
        {
            // The scope closes before the tick below, so the whole object is built before any
            // first-start hook runs.
            engine::Engine::ConstructionScope scope;
            BuildDataCommon(*scene.CreateGameObject("DataCommon"), text, templates);
        }
        // Creation and first-start hooks read the catalogues against the (empty) store.
        engine->Tick(1.f / 60.f);
    }
    engine::Log::SetEcho(false, false);
}

[[maybe_unused]] void Particles(const std::string& text) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    // With exceptions off, broken text comes back as a discarded value. Text such as [1] parses
    // well but holds no named presets, so it is turned away too.
    if (doc.is_discarded() || !doc.is_object()) return;
    for (const auto& [name, preset] : doc.items()) (void)effects::PresetIn(doc, name);
}

[[maybe_unused]] void Settings(const std::string& text) {
    engine::Settings s;
    s.Merge(text, "settings.json");
    // Each key is read both as text and as a number, so a value of the wrong type, such as a
    // number under "titleId", also goes through both conversions.
    for (const char* key : {"backend", "titleId", "probe", "promotionHost", "promotionAppId"}) {
        (void)s.String(key, "none");
        (void)s.Int(key, 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ResetGameProcess();
    engine::Log::SetEcho(false, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
#if FUZZ_ASSET == ASSET_CATALOGUE
    Catalogue(text);
#elif FUZZ_ASSET == ASSET_MATCH
    (void)MatchTuning::Parse(text, "data/match.json");
#elif FUZZ_ASSET == ASSET_PARTICLES
    Particles(text);
#elif FUZZ_ASSET == ASSET_SETTINGS
    Settings(text);
#elif FUZZ_ASSET == ASSET_SOUNDS
    (void)ParseSoundTable(text);
#else
#error "FUZZ_ASSET names the file to read"
#endif
    // The log outlives a single input; clearing it keeps messages from piling up over a long run.
    engine::Log::Clear();
    return 0;
}
