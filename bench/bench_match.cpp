// The match's own costs: a whole match headless, the cost of one physics step of a match in play,
// and the memory of many matches in a row.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>

#include <cstdio>
#include <fstream>
#include <string>

#include "content/Runtime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/json/Json.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "engine/store/Prefs.h"
#include "game/common/GameConfig.h"
#include "game/match/Autopilot.h"
#include "game/match/GameController.h"
#include "game/match/PlayerControl.h"
#include "game/shell/LoadSceneManager.h"

namespace {

constexpr float kStep = 1.f / 60;

long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> value;
            return value;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// Boots as the game and the simulation do: the start-up scene, then home; matches then load
// through the scene loader.
void Boot(Runtime& rt) {
    if (LoadSceneManager::s_Instance()) return;
    rt.engine.sceneManager().LoadScene("Startup");
    rt.RunUntil(
        [] {
            return LoadSceneManager::s_Instance() && engine::Engine::Get().sceneManager().activeScene() &&
                   engine::Engine::Get().sceneManager().activeScene()->name() == "Home";
        },
        30.f);
}

// Loads "Game" with the human on the autopilot and plays until the result (or 10 minutes).
double PlayOne(Runtime& rt) {
    Boot(rt);
    rt.LoadMatch();
    Runtime::EnableAutopilot();
    double start = engine::Time::time;
    rt.RunUntil([] { return GameController::s_Instance()->gameState == GameState::Finish; }, 700.f);
    return engine::Time::time - start;
}

struct Quiet {
    Quiet() {
        engine::Log::SetEcho(false, false);
        engine::Prefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
        GameConfig::SetGameMode(GameMode::OneMatch);
        // The CPU of the simulation's figures (sim --level 4): a lower one stands about, and the
        // bodies of a match it plays mostly sleep.
        engine::Prefs::Get().SetInt(GameConfig::DATA_LEVEL_BOT, 4);
    }
};

void BM_WholeMatch(benchmark::State& state) {
    Quiet quiet;
    engine::Random::Seed(7);
    Runtime rt;
    double gameSeconds = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        int64_t before = engine::Time::frameCount;
        gameSeconds += PlayOne(rt);
        frames += engine::Time::frameCount - before;
    }
    state.counters["gameSeconds"] = benchmark::Counter(gameSeconds / state.iterations());
    state.counters["framesPerMatch"] = benchmark::Counter(static_cast<double>(frames) / state.iterations());
    state.counters["timesRealTime"] =
        benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);  // game seconds per wall second
}
BENCHMARK(BM_WholeMatch)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Times every physics step the loop runs, where the loop runs it: the match ticks as usual (the
// players, the CPU and the ball keep the bodies awake) and only the step inside the tick counts.
// Box2D's own profile of the same steps gives the bare b2World::Step for the ratio.
struct StepTimer {
    double seconds = 0, box2dMs = 0;
    int64_t steps = 0, awake = 0, moving = 0;
    bool counting = false;  // off while a new match is being set up

    void Wrap(Runtime& rt) {
        auto inner = rt.engine.hooks().physicsStep;
        rt.engine.hooks().physicsStep = [this, inner](float dt) {
            if (!counting) return inner(dt);
            auto t0 = std::chrono::steady_clock::now();
            inner(dt);
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            b2World& w = engine::PhysicsWorld::Current()->box2d();
            box2dMs += w.GetProfile().step;
            for (b2Body* b = w.GetBodyList(); b; b = b->GetNext())
                if (b->GetType() != b2_staticBody) {
                    ++moving;
                    awake += b->IsAwake();
                }
            ++steps;
        };
    }
};

// Loads a match for the autopilot, booted as the simulation is, and plays its intro.
void StartOpenPlay(Runtime& rt) {
    Boot(rt);
    rt.LoadMatch();
    Runtime::EnableAutopilot();
    rt.RunUntil([] { return GameController::s_Instance()->gameState == GameState::Start; }, 10.f);
}

void BM_MatchPhysicsStep(benchmark::State& state) {
    Quiet quiet;
    // The bare step comes from Box2D's profile, which times only while profiling is on; the clock
    // reads it costs are then in both figures of the ratio. The game itself plays with it off.
    engine::PhysicsWorld::SetStepProfiling(true);
    engine::Random::Seed(11);
    Runtime rt;
    StepTimer timer;
    timer.Wrap(rt);  // one world for the runtime's life, whatever scene is loaded
    StartOpenPlay(rt);
    for (auto _ : state) {
        double before = timer.seconds;
        timer.counting = true;
        rt.engine.Tick(engine::Time::fixedDeltaTime);  // exactly one physics step per frame
        timer.counting = false;
        state.SetIterationTime(timer.seconds - before);
        if (GameController::s_Instance()->gameState == GameState::Finish) StartOpenPlay(rt);
    }
    double steps = static_cast<double>(std::max<int64_t>(timer.steps, 1));
    state.counters["awakeBodies"] = benchmark::Counter(timer.awake / steps);
    state.counters["movingBodies"] = benchmark::Counter(timer.moving / steps);
    state.counters["box2dStepUs"] = benchmark::Counter(timer.box2dMs * 1000 / steps);
    state.counters["stepUs"] = benchmark::Counter(timer.seconds * 1e6 / steps);
    state.counters["ratioToBox2d"] = benchmark::Counter(timer.seconds * 1000 / std::max(timer.box2dMs, 1e-9));
    engine::PhysicsWorld::SetStepProfiling(false);
}
BENCHMARK(BM_MatchPhysicsStep)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(1.0);

// The whole frame loop of a match in play, divided by its physics steps.
void BM_MatchFramePerStep(benchmark::State& state) {
    Quiet quiet;
    engine::Random::Seed(13);
    Runtime rt;
    StartOpenPlay(rt);
    for (auto _ : state) {
        rt.engine.Tick(engine::Time::fixedDeltaTime);  // exactly one physics step per frame
        if (GameController::s_Instance()->gameState == GameState::Finish) {
            state.PauseTiming();
            StartOpenPlay(rt);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_MatchFramePerStep)->Unit(benchmark::kMicrosecond);

// 200 matches in a row: resident memory after the 20th and after the 200th.
void BM_ManyMatchesMemory(benchmark::State& state) {
    Quiet quiet;
    for (auto _ : state) {
        engine::Random::Seed(3);
        Runtime rt;
        long at20 = 0;
        for (int i = 1; i <= 200; ++i) {
            PlayOne(rt);
            if (i == 20) at20 = ResidentKiB();
        }
        state.counters["rssKiB_at20"] = benchmark::Counter(static_cast<double>(at20));
        state.counters["rssKiB_at200"] = benchmark::Counter(static_cast<double>(ResidentKiB()));
    }
}
BENCHMARK(BM_ManyMatchesMemory)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
