// Engine loop costs: per-frame callbacks, frame-task resumes and tween updates.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {

class Ticker : public Component {
  public:
    int64_t count = 0;
    void OnUpdate() override { ++count; }
};

class Waiter : public Component {
  public:
    int64_t count = 0;
    FrameTask Loop() {
        for (;;) {
            co_await NextFrame{};
            ++count;
        }
    }
};

// Seconds per item, as Google Benchmark prints it (e.g. "12n" is 12 ns).
benchmark::Counter PerItem(benchmark::State& state, int64_t items) {
    return benchmark::Counter(static_cast<double>(state.iterations() * items),
                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One whole frame with N active components that each have a per-frame callback (and, like every
// component, the other hooks): the cost of the loop per component per frame.
void BM_FrameLoop(benchmark::State& state) {
    Log::SetEcho(false, false);
    const int n = static_cast<int>(state.range(0));
    Engine e;
    Scene& s = e.sceneManager().CreateLiveScene("Bench");
    for (int i = 0; i < n; ++i) s.CreateGameObject("t")->AddComponent<Ticker>();
    e.Tick(1.f / 60.f);
    for (auto _ : state) e.Tick(1.f / 60.f);
    state.counters["per_component"] = PerItem(state, n);
}
BENCHMARK(BM_FrameLoop)->Arg(1000)->Arg(10000);

// The same frame with no components: the fixed cost the above includes.
void BM_EmptyFrame(benchmark::State& state) {
    Engine e;
    e.sceneManager().CreateLiveScene("Bench");
    for (auto _ : state) e.Tick(1.f / 60.f);
}
BENCHMARK(BM_EmptyFrame);

// Resuming frame tasks that wait for the next frame: the scheduler's phase alone.
void BM_TaskResume(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Engine e;
    Scene& s = e.sceneManager().CreateLiveScene("Bench");
    for (int i = 0; i < n; ++i) {
        auto* w = s.CreateGameObject("w")->AddComponent<Waiter>();
        w->StartTask(w->Loop());
    }
    for (auto _ : state) {
        ++Time::frameCount;
        e.tasks().RunFramePhase();
    }
    state.counters["per_resume"] = PerItem(state, n);
}
BENCHMARK(BM_TaskResume)->Arg(1000);

// Tasks waiting for game seconds that have not passed: the cost of checking a sleeping task.
void BM_TaskWaitingCheck(benchmark::State& state) {
    const int n = 1000;
    Engine e;
    Scene& s = e.sceneManager().CreateLiveScene("Bench");
    struct Sleeper : Component {
        FrameTask Sleep() { co_await WaitForSeconds{1e9f}; }
    };
    for (int i = 0; i < n; ++i) {
        auto* w = s.CreateGameObject("w")->AddComponent<Sleeper>();
        w->StartTask(w->Sleep());
    }
    for (auto _ : state) {
        ++Time::frameCount;
        e.tasks().RunFramePhase();
    }
    state.counters["per_task"] = PerItem(state, n);
}
BENCHMARK(BM_TaskWaitingCheck);

// Updating endless scale tweens on N objects.
void BM_TweenUpdate(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Engine e;
    Scene& s = e.sceneManager().CreateLiveScene("Bench");
    TweenManager& tm = TweenManager::Install(e);
    for (int i = 0; i < n; ++i) {
        GameObject* go = s.CreateGameObject("t");
        Tween::Scale(go, 2.f, 1.f).SetLoops(-1, LoopType::Yoyo);
    }
    tm.Update(0, 0);
    for (auto _ : state) tm.Update(1.f / 60.f, 1.f / 60.f);
    state.counters["per_tween"] = PerItem(state, n);
}
BENCHMARK(BM_TweenUpdate)->Arg(1000);

// Endless sequences of two tweens each (the nested tweens are counted).
void BM_SequenceUpdate(benchmark::State& state) {
    const int n = 500;
    Engine e;
    Scene& s = e.sceneManager().CreateLiveScene("Bench");
    TweenManager& tm = TweenManager::Install(e);
    for (int i = 0; i < n; ++i) {
        GameObject* go = s.CreateGameObject("t");
        Sequence::Create()
            .Append(Tween::Scale(go, 2.f, 0.5f))
            .Join(Tween::LocalRotate(go, 90.f, 0.5f))
            .SetLoops(-1, LoopType::Yoyo);
    }
    tm.Update(0, 0);
    for (auto _ : state) tm.Update(1.f / 60.f, 1.f / 60.f);
    state.counters["per_tween"] = PerItem(state, 2 * n);
}
BENCHMARK(BM_SequenceUpdate);

}  // namespace

BENCHMARK_MAIN();
