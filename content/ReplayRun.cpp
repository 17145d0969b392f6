/*
 * Runs a recorded match again without a window and compares its end with the recorded one. One
 * function does the run and returns the facts, the other turns them into a line of text and an
 * exit code. The preference store and the match length are global, so they are swapped or saved
 * before the runtime exists and dealt with again only after it is gone.
 */
#include "content/ReplayRun.h"

#include <cstdio>

#include "content/Runtime.h"
#include "engine/core/Log.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "engine/store/Prefs.h"
#include "game/common/GameConfig.h"
#include "game/match/MatchReplay.h"
#include "game/shell/LoadSceneManager.h"

namespace {

constexpr int EXIT_REFUSED = 65;

std::string Score(const replay::Outcome& o) {
    return std::to_string(o.score[0]) + "-" + std::to_string(o.score[1]);
}

}  // namespace

ReplayCheck CheckReplay(const std::string& path) {
    ReplayCheck check;
    auto loaded = replay::Load(path, MatchReplay::GameVersion(), check.error);
    // The reason is already in check.error, and ran stays false, which is what marks a refusal.
    if (!loaded) return check;
    check.expected = loaded->header.outcome;
    // Counted now because the frames are moved away when playback is set up.
    const size_t frames = loaded->frames.size();

    // The player's own store is never touched by watching.
    engine::Prefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
    // Kept so that a length set during the run does not outlast it.
    const int gameTime = GameConfig::GAME_TIME;
    {
        // The block ends the runtime before the store is taken away below, so its teardown still
        // has a store to use.
        Runtime rt;
        rt.BootToHome();
        // Needs the header, so it comes before the replay is moved from.
        MatchReplay::ApplyChoices(loaded->header);
        MatchReplay::PlayNext(std::move(*loaded));
        if (auto* loader = LoadSceneManager::s_Instance()) loader->LoadScene(SceneEnum::Game);
        // Loading takes a few frames; the replay's own frames follow.
        for (size_t i = 0; i < frames + 600; ++i) {
            // Checked before each tick. The 600 extra ticks allow for loading: 3000 recorded
            // frames give at most 3600 ticks, and a replay that has not ended by then is an error.
            auto* self = MatchReplay::s_Instance();
            if (self && self->playingBack() && self->done()) {
                check.ran = true;
                check.reached = self->reached();
                check.matches = self->reached().score[0] == check.expected.score[0] &&
                                self->reached().score[1] == check.expected.score[1];
                break;
            }
            rt.engine.Tick(1.f / 60);  // the replay sets its own steps
        }
        if (!check.ran) check.error = "the replay never got to its end";
        rt.engine.sceneManager().UnloadAll();
    }
    GameConfig::GAME_TIME = gameTime;
    engine::Prefs::Install(nullptr);
    return check;
}

int RunReplayCheck(const std::string& path, std::ostream& out, std::ostream& err) {
    ReplayCheck c = CheckReplay(path);
    if (!c.ran) {
        err << "pitchside: replay refused: " << c.error << "\n";
        return EXIT_REFUSED;
    }
    // Stricter than matches, which looks at the two scores alone: a 2-1 that is reached with
    // another goal time still returns 0, with a note.
    const bool exact = c.reached == c.expected;
    out << "recorded " << Score(c.expected) << ", replayed " << Score(c.reached) << ": "
        << (c.matches ? "the final score matches" : "the final score DIFFERS")
        << (c.matches && !exact ? " (goal times or final positions differ)" : "") << "\n";
    return c.matches ? 0 : 1;
}
