/*
 * Gives a scene the objects that live for the whole run, fed from the catalogue, the sound table
 * and the settings, and builds the rows that let a pad or the keyboard reach panel buttons.
 * AddPersistentObjects hands the catalogue loader the stadium and shoe-effect builders, so it can
 * turn catalogue entries into templates. The parsed sound table stays in a static local between
 * calls. AddFocusRow is AddButtonRow with an empty list and collecting switched on.
 */
#include "content/CommonObjects.h"

#include "content/Adverts.h"
#include "content/CatalogueLoader.h"
#include "content/Effects.h"
#include "content/Stadium.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/store/Settings.h"
#include "game/collection/DataCommon.h"
#include "game/online/PlayFabController.h"
#include "game/shell/LoadSceneManager.h"
#include "game/shell/SoundManager.h"
#include "game/tournament/TournamentController.h"

namespace {

engine::PrefabRef ShoeEffect(const nlohmann::json& effect) {
    // The type checks come first because get<std::string>() throws on another type. An unknown
    // kind passes through here and becomes sparkle in effects::ShoeTrail.
    std::string kind = effect.is_object() && effect.contains("particle") && effect["particle"].is_string()
                           ? effect["particle"].get<std::string>()
                           : "sparkle";
    return effects::Burst("ShoeEffect", effects::ShoeTrail(kind), 4);
}

}  // namespace

std::vector<Sound> ParseSoundTable(std::string_view text) {
    std::vector<Sound> out;
    auto doc = engine::json::Parse(text);
    if (!doc || !doc->is_array()) {
        engine::Log::Warning("sound table data/sounds.json unreadable: the game is silent");
        return out;
    }
    for (const auto& rec : *doc) {
        // An integer is required, not just a number: a type of 2.0 is skipped, and so is the
        // string "2".
        if (!rec.is_object() || !rec.contains("type") || !rec["type"].is_number_integer() ||
            !rec.contains("file") || !rec["file"].is_string())
            continue;
        out.push_back({static_cast<SoundType>(rec["type"].get<int>()),
                       engine::Audio::LoadClip(rec["file"].get<std::string>())});
    }
    return out;
}

void AddPersistentObjects(engine::Scene& scene) {
    // Every field is set before the managers' creation hooks read them, even in a live scene.
    engine::Engine::ConstructionScope scope;
    engine::GameObject* data = scene.CreateGameObject("DataCommon");
    CatalogueTemplates templates;
    templates.stadium = BuildStadiumTemplate;
    templates.shoeEffect = ShoeEffect;
    BuildDataCommon(*data, engine::Assets::ReadText(CATALOGUE_FILE), templates);

    scene.CreateGameObject("LoadSceneManager")->AddComponent<LoadSceneManager>();

    // The clip table is read once per run; later copies of the manager are discarded anyway.
    static std::vector<Sound> table;
    // Emptiness is the test for not loaded yet, so after an unreadable file the next call reads it
    // again.
    if (table.empty()) table = ParseSoundTable(engine::Assets::ReadText("data/sounds.json"));
    scene.CreateGameObject("SoundManager")->AddComponent<SoundManager>()->clips = table;

    // One tournament for the run: the match posts its results to the bracket the menu loaded.
    scene.CreateGameObject("TournamentController")->AddComponent<TournamentController>()->m_Type =
        SingletonType::Persistent;

    // The profile logs in on its own as soon as the first scene starts.
    const engine::Settings& settings = engine::Settings::Get();
    auto* profile = scene.CreateGameObject("PlayFabController")->AddComponent<PlayFabController>();
    profile->playFabId = settings.String("titleId");
    profile->gameCenterId = settings.String("gameCenterId");
    profile->isLoginSNS = true;

    AddAdManagers(scene);
}

// `start` is an index into `buttons`: with {home, resume, again} and 1 the focus begins on resume.
// The three rings are the focus art for round, wide and tall shapes.
engine::ButtonRow* AddButtonRow(engine::GameObject& content, std::vector<engine::Button*> buttons,
                                int start) {
    auto* row = content.AddComponent<engine::ButtonRow>();
    for (engine::Button* b : buttons) row->buttons.emplace_back(b);
    row->startIndex = start;
    row->ringRound = engine::MakeSprite("art/ui/focus_ring_round.svg");
    row->ringWide = engine::MakeSprite("art/ui/focus_ring_wide.svg");
    row->ringTall = engine::MakeSprite("art/ui/focus_ring_tall.svg");
    return row;
}

engine::ButtonRow* AddFocusRow(engine::GameObject& content, engine::Button* start, float armDelay) {
    // The empty list is deliberate: with `collect` set, the row finds its buttons itself, and
    // `startButton` takes the place of the index.
    engine::ButtonRow* row = AddButtonRow(content, {}, 0);
    row->collect = true;
    row->startButton = start;
    row->armDelay = armDelay;
    return row;
}
