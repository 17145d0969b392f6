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

// The engine's registries: time, input and its key map, the window, the log (echo off), the random
// seed, the wall clock, the store, the audio backend and its clip cache, the screen size and
// orientation, the canvas output size, the sorting layers and the animator cache. Returns the silent
// backend it installed, if any.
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

// A fixture that starts and ends through one of the resets above. Set `process` in the
// constructor (or before calling SetUp here) to change what SetUp installs; derived fixtures
// destroy their engine before calling TearDown here.
template <engine::SilentAudio* (*Reset)(const ProcessOptions&)>
class ProcessTest : public ::testing::Test {
  protected:
    void SetUp() override { silent = Reset(process); }
    void TearDown() override { Reset(Released()); }
    ProcessOptions process;
    engine::SilentAudio* silent = nullptr;
};

// A test on engine modules only.
using EngineProcessTest = ProcessTest<&ResetEngineProcess>;
// A test on game code.
using GameProcessTest = ProcessTest<&ResetGameProcess>;
