// A long run of the whole game without a window: match after match with the scene reloaded in
// between, back through the home screen, with the shop and the tournament screen opened and closed
// on the way. Checks that nothing piles up: the event dispatcher's listeners at the home screen are
// the same after every lap, and the resident memory stays flat after the first laps (run it under
// LeakSanitizer for leaks).
//
//   soak [--matches N] [--match-seconds S] [--warmup W] [--max-growth-mb M] [--no-memory-check]
//
// Prints one line per 25 matches and a summary; exits 1 when a check fails.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "content/Runtime.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "game/common/EventDispatcher.h"
#include "game/common/GameConfig.h"
#include "game/match/GameController.h"
#include "game/shell/HomeManager.h"
#include "game/shell/LoadSceneManager.h"
#include "game/shell/UIController.h"

namespace {

long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The listeners of every event id, in id order.
std::vector<int> Listeners() {
    std::vector<int> counts(static_cast<size_t>(EventID::Limit), 0);
    if (!EventDispatcher::HasInstance()) return counts;
    for (size_t id = 0; id < counts.size(); ++id)
        counts[id] = EventDispatcher::Instance().ListenerCount(static_cast<EventID>(id));
    return counts;
}

int Total(const std::vector<int>& counts) {
    int total = 0;
    for (int c : counts) total += c;
    return total;
}

bool AtHome() {
    auto* scene = engine::Engine::Get().sceneManager().activeScene();
    return scene && scene->name() == "Home" && engine::FindObjectOfType<HomeManager>();
}

// Opens a home-screen panel by its button, lets it run a second, and closes it again.
bool VisitPanel(Runtime& rt, engine::Button* button, engine::Ref<UIController> HomeManager::*panel) {
    auto* home = engine::FindObjectOfType<HomeManager>();
    if (!home || !Runtime::Press(button)) return false;
    const bool opened =
        rt.RunUntil([&] { return (home->*panel) && (home->*panel)->gameObject().activeInHierarchy(); }, 3.f);
    if (!opened) return false;
    rt.RunUntil([] { return false; }, 1.f);
    (home->*panel)->ClosePanel();
    rt.RunUntil([] { return false; }, 1.f);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int matches = 500, matchSeconds = 10, warmup = 20;
    double maxGrowthMb = 16;
    bool noMemoryCheck = false;
    CLI::App app{"Soak: match after match through the home screen, the shop and the tournament"};
    app.add_option("--matches", matches, "How many matches")->check(CLI::Range(1, 100000));
    app.add_option("--match-seconds", matchSeconds, "Length of each match")->check(CLI::Range(5, 600));
    app.add_option("--warmup", warmup, "Matches before the memory baseline")->check(CLI::Range(0, 1000));
    app.add_option("--max-growth-mb", maxGrowthMb, "Resident memory allowed to grow after the warm-up");
    app.add_flag("--no-memory-check", noMemoryCheck,
                 "Report memory but do not fail on it (sanitizer builds)");
    CLI11_PARSE(app, argc, argv);

    engine::Log::SetEcho(false, true);
    engine::Prefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
    engine::Random::Seed(0x50a4);
    GameConfig::GAME_TIME = matchSeconds;
    int failures = 0;
    auto fail = [&failures](const std::string& why) {
        std::fprintf(stderr, "soak: %s\n", why.c_str());
        ++failures;
    };
    {
        Runtime rt;
        rt.engine.sceneManager().LoadScene("Startup");
        if (!rt.RunUntil(AtHome, 30.f)) {
            std::fprintf(stderr, "soak: the home screen never came\n");
            return 1;
        }
        std::vector<int> plainListeners, visitListeners;
        int finished = 0, played = 0;
        long baselineKb = 0, peakKb = 0;
        for (int i = 0; i < matches; ++i) {
            GameConfig::SetGameMode(GameMode::OneMatch);
            GameController* gc = rt.LoadMatch();
            if (!gc) {
                fail("match " + std::to_string(i) + " did not load");
                break;
            }
            Runtime::EnableAutopilot();
            ++played;
            // A golden goal may run on; a match that never ends is cut and reloaded anyway.
            finished += rt.RunUntil(
                [] {
                    auto* g = GameController::s_Instance();
                    return !g || g->gameState == GameState::Finish;
                },
                matchSeconds + 240.f);
            rt.RunUntil([] { return false; }, 0.5f);  // the result panel opens and pays
            LoadSceneManager::s_Instance()->LoadScene(SceneEnum::Home);
            if (!rt.RunUntil(AtHome, 10.f)) {
                fail("the home screen did not come back after match " + std::to_string(i));
                break;
            }
            rt.RunUntil([] { return false; }, 0.5f);
            if (i % 5 == 4) {
                auto* home = engine::FindObjectOfType<HomeManager>();
                if (!VisitPanel(rt, home->btnShop.get(), &HomeManager::panelShop))
                    fail("the shop did not open and close after match " + std::to_string(i));
                if (!VisitPanel(rt, home->btnPlayTournament.get(), &HomeManager::panelTournament))
                    fail("the tournament did not open and close after match " + std::to_string(i));
            }
            // Laps of one kind end at the same home screen: the same listeners, or some were never
            // removed. The baselines are the first lap through both panels and the plain lap after it,
            // since what lives for the whole run may register on first use, and a panel opened once
            // keeps listening until its scene goes.
            const std::vector<int> listeners = Listeners();
            std::vector<int>& baseline = i % 5 == 4 ? visitListeners : plainListeners;
            if (i == 4 || i == 5) {
                baseline = listeners;
            } else if (!baseline.empty()) {
                for (size_t id = 0; id < listeners.size(); ++id)
                    if (listeners[id] != baseline[id])
                        fail("after match " + std::to_string(i) + " event " + std::to_string(id) + " has " +
                             std::to_string(listeners[id]) + " listeners, the same lap before left " +
                             std::to_string(baseline[id]));
            }
            const long kb = ResidentKb();
            if (i + 1 == warmup || (warmup == 0 && i == 0)) baselineKb = kb;
            if (i + 1 > warmup) peakKb = std::max(peakKb, kb);
            if ((i + 1) % 25 == 0 || i + 1 == matches)
                std::printf("match %4d: resident %6.1f MB, listeners at home %d\n", i + 1, kb / 1024.0,
                            Total(listeners));
            if (failures > 20) break;
        }
        std::printf("%d matches played, %d to the result, %d coins earned\n", played, finished,
                    engine::Prefs::Get().GetInt(GameConfig::TOTAL_COIN));
        if (finished == 0) fail("no match reached its result");
        rt.engine.sceneManager().UnloadAll();
        if (baselineKb > 0 && peakKb > 0) {
            const double growth = (peakKb - baselineKb) / 1024.0;
            std::printf("resident after %d matches %.1f MB, highest after %.1f MB (growth %.1f MB)\n", warmup,
                        baselineKb / 1024.0, peakKb / 1024.0, growth);
            if (!noMemoryCheck && growth > maxGrowthMb)
                fail("resident memory grew by " + std::to_string(growth) + " MB after the warm-up");
        }
    }
    EventDispatcher::DestroyInstance();
    engine::Prefs::Install(nullptr);
    std::printf(failures ? "soak: FAILED\n" : "soak: passed\n");
    return failures ? 1 : 0;
}
