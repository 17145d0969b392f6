#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a match needs to be played again exactly: the seed and the choices it started from, each
// frame's time step and the human sides' controls. The file format is in docs/replay-format.md.
namespace replay {

constexpr int FORMAT_VERSION = 2;
constexpr const char* FORMAT_NAME = "pitchside-replay";
constexpr const char* FILE_EXTENSION = ".replay";
constexpr size_t KEEP_FILES = 20;

// One side's controls in one frame, packed in 16 bits. Held controls are their state at the end
// of the frame; presses say where in the frame they came from, so a replay presses at the same
// point of the frame as the player did.
enum Held : uint16_t { LEFT = 1 << 0, RIGHT = 1 << 1, JUMP = 1 << 2, KICK_HELD = 1 << 3 };
// Where a press came from: before the frame's updates (pointers), the character's own input
// update (keys, autopilot), the skill button's update (its hot key).
enum class Source : uint16_t { None = 0, Early = 1, Character = 2, Button = 3 };
constexpr int KICK_SHIFT = 4;          // 2 bits: Source of a kick
constexpr int SKILL_SLOT_SHIFT = 6;    // 2 bits: skill button 1..3, 0 for none
constexpr int SKILL_SOURCE_SHIFT = 8;  // 2 bits: Source of the skill press

inline Source KickSource(uint16_t side) {
    return static_cast<Source>((side >> KICK_SHIFT) & 3);
}
inline int SkillSlot(uint16_t side) {
    return ((side >> SKILL_SLOT_SHIFT) & 3) - 1;
}  // -1: none
inline Source SkillSource(uint16_t side) {
    return static_cast<Source>((side >> SKILL_SOURCE_SHIFT) & 3);
}

struct Frame {
    float dt = 0;         // the frame's game time step, as the match saw it
    uint16_t input[2]{};  // by side: 0 the left side, 1 the right side
    bool operator==(const Frame&) const = default;
};

struct Goal {
    int frame = 0;
    int side = 0;  // the side that scored
    bool operator==(const Goal&) const = default;
};

// How a match ended, to check a replay against.
struct Outcome {
    int score[2]{};
    std::vector<Goal> goals;
    float positions[6]{};  // left character x y, right character x y, ball x y
    bool operator==(const Outcome&) const = default;
};

struct Header {
    std::string game;  // the game version that recorded it; another version's replay is refused
    uint64_t seed = 0;
    float fixedAccumulator = 0;
    int gameTime = 60;
    int mode = 0;
    int level = 0;
    int head = 0, shoe = 0, ball = 0, stadium = 0;
    std::string skills;   // the stored skill choice, as stored
    int playerField = 0;  // the stored tournament side
    std::string cpuData;  // the stored tournament opponent
    std::string versus;   // a versus match's set-up (both sides' looks and skills); empty otherwise
    // Which sides humans played (bit 0 left, bit 1 right).
    int humanSides = 0;
    std::string recorded;  // when, UTC, for people
    Outcome outcome;
};

struct Replay {
    Header header;
    std::vector<Frame> frames;
};

// The bytes of a file: one line of JSON, then the run-length coded frames.
std::string Encode(const Replay& replay);
// A replay, or nothing with `error` saying why (truncated, damaged, not a replay, another version).
std::optional<Replay> Decode(std::string_view bytes, const std::string& gameVersion, std::string& error);
std::optional<Replay> Load(const std::string& path, const std::string& gameVersion, std::string& error);

// Writes a new file into `folder` (made if missing) and removes the oldest beyond KEEP_FILES.
// Returns the path written, or empty (logged) on failure.
std::string SaveToFolder(const Replay& replay, const std::string& folder);
// The replay files of a folder, oldest first.
std::vector<std::string> ListFolder(const std::string& folder);

}  // namespace replay
