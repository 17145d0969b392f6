#pragma once
// The one reset point for process-wide state, shared by every fixture. A test process runs many
// tests one after the other; whatever one leaves in a registry (time, input, the store, the audio
// backend, the dispatcher, the singletons...) must not reach the next, so every fixture starts and
// ends through here instead of resetting its own subset.
#include <gtest/gtest.h>

#include <cstdint>

namespace engine {
class SilentAudio;
}

struct ProcessOptions {
    uint64_t seed = 0x5eed;  // the generator's own seed, as a process starts
    // A fresh in-memory preference store; false leaves none installed (the default file opens).
    bool memoryPrefs = true;
    // A silent backend that records every one-shot; false leaves none installed.
    bool silentAudio = true;
};

// The engine's registries: time, input, the log (echo off), the random seed, the wall clock, the
// store, the audio backend and its clip cache, the screen size and orientation, the canvas output
// size, the sorting layers and the animator cache. Returns the silent backend it installed, if any.
engine::SilentAudio* ResetEngineProcess(const ProcessOptions& options = {});

// The engine's, then the game's: the event dispatcher, GameConfig's switches and match length,
// every TSingleton's class state.
engine::SilentAudio* ResetGameProcess(const ProcessOptions& options = {});

// What a fixture's TearDown puts back: no store, no audio, nothing else left behind.
inline ProcessOptions Released() {
    ProcessOptions o;
    o.memoryPrefs = o.silentAudio = false;
    return o;
}

// A test on engine modules only. Set `process` in the constructor to change what SetUp installs.
class EngineProcessTest : public ::testing::Test {
  protected:
    void SetUp() override { silent = ResetEngineProcess(process); }
    void TearDown() override { ResetEngineProcess(Released()); }
    ProcessOptions process;
    engine::SilentAudio* silent = nullptr;
};

// A test on game code. Derived fixtures destroy their engine before calling TearDown here.
class GameProcessTest : public ::testing::Test {
  protected:
    void SetUp() override { silent = ResetGameProcess(process); }
    void TearDown() override { ResetGameProcess(Released()); }
    ProcessOptions process;
    engine::SilentAudio* silent = nullptr;
};
