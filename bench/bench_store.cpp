// Preference store costs: a durable set (median and p99 per call) and a read from memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/SqlitePreferenceStore.h"

using namespace engine;

namespace {

// Owns a fresh directory and the store inside it for one benchmark, so runs share no data. Setup
// failures abort the program, since there would be nothing to measure.
struct TempStore {
    std::filesystem::path dir;
    std::unique_ptr<SqlitePreferenceStore> store;
    explicit TempStore(StoreDurability durability, int keys = 50) {
        std::string pattern = (std::filesystem::temp_directory_path() / "pitchside-bench-XXXXXX").string();
        // mkdtemp creates the directory and writes its real name over the X characters in
        // `pattern`, which is why `dir` is taken from it only afterwards.
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        store = SqlitePreferenceStore::Open((dir / "prefs.sqlite").string(), durability);
        if (!store) std::abort();
        // A store of about the game's size.
        for (int i = 0; i < keys; ++i) store->SetString("Key" + std::to_string(i), std::string(120, 'x'));
    }
    ~TempStore() {
        // The store is closed before its files are removed. The error_code form of remove_all
        // reports failure without throwing, which matters in a destructor.
        store.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// Each iteration is one committed set; the per-call distribution is reported as counters.
void SetIntDurable(benchmark::State& state, StoreDurability durability) {
    Log::SetEcho(false, false);
    TempStore t(durability);
    std::vector<double> micros;
    // Room for 65536 samples, well over the 5000 iterations registered below, so no reallocation
    // happens inside the loop.
    micros.reserve(1 << 16);
    int coins = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        // The value rises each time, so no set repeats the one already stored. Only this call lies
        // between the two clock readings.
        t.store->SetInt("DataTotalCoin", ++coins);
        auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        // With 5000 sorted samples the median is entry 2500 and p99 is entry 4950, which leaves 49
        // slower calls above it.
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
        state.counters["max_us"] = micros.back();
    }
}

void BM_SetIntPowerLoss(benchmark::State& state) {
    SetIntDurable(state, StoreDurability::PowerLoss);
}
void BM_SetIntProcess(benchmark::State& state) {
    SetIntDurable(state, StoreDurability::Process);
}
// Both durabilities run a fixed 5000 sets, so their percentiles come from samples of equal size.
BENCHMARK(BM_SetIntPowerLoss)->Iterations(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetIntProcess)->Iterations(5000)->Unit(benchmark::kMicrosecond);

void BM_GetInt(benchmark::State& state) {
    Log::SetEcho(false, false);
    TempStore t(StoreDurability::PowerLoss);
    t.store->SetInt("DataTotalCoin", 1234);
    for (auto _ : state) benchmark::DoNotOptimize(t.store->GetInt("DataTotalCoin"));
}
BENCHMARK(BM_GetInt);

void BM_GetString(benchmark::State& state) {
    Log::SetEcho(false, false);
    TempStore t(StoreDurability::PowerLoss);
    // Key7 is among the 50 keys TempStore writes, so this reads a value of 120 characters that
    // exists.
    for (auto _ : state) benchmark::DoNotOptimize(t.store->GetString("Key7"));
}
BENCHMARK(BM_GetString);

// Start-up cost: open, integrity check and load of a store of `keys` values.
void BM_Open(benchmark::State& state) {
    Log::SetEcho(false, false);
    TempStore t(StoreDurability::Process, static_cast<int>(state.range(0)));
    std::string path = t.store->path();
    // Closes the store used for seeding, so each timed Open works on files this benchmark no
    // longer holds open. The path was copied first, and `t` keeps the directory until the end.
    t.store.reset();
    // The opened store is a temporary that dies at the end of the statement, so each iteration
    // times the close as well as the open.
    for (auto _ : state) benchmark::DoNotOptimize(SqlitePreferenceStore::Open(path));
}
BENCHMARK(BM_Open)->Arg(50)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
