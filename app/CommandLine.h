#pragma once
#include <optional>
#include <ostream>
#include <string>

#include "content/Simulation.h"

enum class RunMode { Play, Demo, Sim, Capture, Replay };

// Exit codes besides 0 and the usage error (64).
inline constexpr int EXIT_NOT_SAVED = 74;        // progress could not all be written
inline constexpr int EXIT_ALREADY_RUNNING = 75;  // another copy holds the data folder

struct CaptureOptions {
    std::string scene = "Game";
    double seconds = 3;  // of game time at 60 frames per second
    std::string out;     // the PNG to write
    int width = 1280, height = 720;
    bool demo = false;
};

struct ReplayOptions {
    std::string file;
    bool check = false;  // re-simulate headless and say whether the score matches
};

// What the command line asks for. exitCode is set when the process should stop at once: 0 after
// --help, 64 after a bad argument (the message is already written).
struct CommandLine {
    RunMode mode = RunMode::Play;
    SimulationOptions sim;
    CaptureOptions capture;
    ReplayOptions replay;
    // A shorter (or longer) match for play and demo: the window smoke test reaches the result fast.
    std::optional<int> matchSeconds;
    std::optional<int> exitCode;
};

// Parses the arguments; help goes to `out`, errors to `err`.
CommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
