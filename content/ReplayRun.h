#pragma once
#include <optional>
#include <ostream>
#include <string>

#include "game/match/Replay.h"

// What re-simulating a replay gave: nothing when it could not be read (with why), else the
// recorded and the reached ends.
struct ReplayCheck {
    std::string error;
    bool ran = false;
    bool matches = false;
    replay::Outcome expected, reached;
};

// Plays a replay file headless, as fast as the machine goes, in a throwaway preference store, and
// compares the end it reaches with the recorded one.
ReplayCheck CheckReplay(const std::string& path);
// The command line's `replay FILE --check`: prints the verdict; 0 when the scores match, 1 when
// they do not, 65 when the file is refused.
int RunReplayCheck(const std::string& path, std::ostream& out, std::ostream& err);
