/*
 * Checks that a replay survives encoding and decoding, that unusable bytes are refused with a
 * telling message, and that the replay folder is trimmed. Sample supplies one replay with awkward
 * values in it, and the refusal cases are made by editing its encoded form. That form is a text
 * header up to the first newline, followed by the packed frames, which is why the tests locate the
 * body with find('\n').
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "game/match/Replay.h"

namespace {

// The fields left alone matter too: the refusal cases search the encoded header for defaults such
// as a level of 0 and a gameTime of 60, so setting those here would break the edits.
replay::Replay Sample() {
    replay::Replay r;
    r.header.game = "1.2.3";
    r.header.seed = 0xfedcba9876543210ull;  // beyond what a double holds exactly
    r.header.fixedAccumulator = 0.0125f;
    r.header.skills = "{\"listSkillChoosed\":[0,6,5]}";
    r.header.mode = 2;
    r.header.versus =
        R"({"left":{"head":1,"shoe":2,"skills":[4]},"right":{"head":3,"shoe":0,"skills":[5,7]}})";
    r.header.humanSides = 1;
    r.header.outcome.score[0] = 2;
    r.header.outcome.goals = {{120, 0}, {900, 1}, {1500, 0}};
    r.header.outcome.positions[4] = -3.14159274f;
    // Runs of equal frames, then a frame of its own, with every control bit used.
    for (int i = 0; i < 500; ++i) r.frames.push_back({1.f / 60, {replay::LEFT, 0}});
    r.frames.push_back({0.0171234f, {0xffff, 0x3ff}});
    for (int i = 0; i < 300; ++i) r.frames.push_back({0, {0, 0}});
    return r;
}

// Swaps the first occurrence only. If the text is absent the test fails and the input comes back
// unchanged, so a renamed header member shows up here instead of as a puzzling decode result.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The default version equals the one in Sample, so a refusal then comes from the bytes and not
// from a version mismatch.
std::string Error(std::string_view bytes, const std::string& version = "1.2.3") {
    std::string error;
    EXPECT_FALSE(replay::Decode(bytes, version, error));
    return error;
}

TEST(ReplayFormatTest, AReplayReadsBackAsWritten) {
    const replay::Replay r = Sample();
    const std::string bytes = replay::Encode(r);
    std::string error;
    auto back = replay::Decode(bytes, "1.2.3", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->frames, r.frames);
    EXPECT_EQ(back->header.seed, r.header.seed);
    EXPECT_EQ(back->header.fixedAccumulator, r.header.fixedAccumulator);
    EXPECT_EQ(back->header.skills, r.header.skills);
    EXPECT_EQ(back->header.versus, r.header.versus);
    EXPECT_EQ(back->header.outcome, r.header.outcome);
    // Runs are stored once: 801 frames in three records.
    EXPECT_LT(bytes.size() - bytes.find('\n'), 3 * 13u);
}

TEST(ReplayFormatTest, DamagedTruncatedAndForeignFilesAreRefusedWithTheReason) {
    const std::string good = replay::Encode(Sample());
    // Index of the first byte after the header's newline. Cutting at body + 1 leaves a whole
    // header with one byte of frames, while body / 2 cuts inside the header itself.
    const size_t body = good.find('\n') + 1;
    std::string flipped = good;
    // Changes one bit and keeps the length, so the damage can't be noticed by size.
    flipped[body + 5] ^= 0x40;
    const std::string current = "\"version\":" + std::to_string(replay::FORMAT_VERSION);
    // A file of the first layout (before a versus match kept both sides' picks).
    const std::string version1 = Replace(good, current, "\"version\":1");

    // `says` is only a part of the expected message. Where an edit puts `"x":` after a new value,
    // the old value becomes an unknown member, which keeps the header well-formed JSON and leaves
    // the new value as the only thing wrong.
    struct Case {
        std::string bytes, version, says;
    } cases[] = {
        {good.substr(0, good.size() - 3), "1.2.3", "truncated"},
        {good.substr(0, body + 1), "1.2.3", "truncated"},
        {good.substr(0, body / 2), "1.2.3", "not a replay"},
        {good + "x", "1.2.3", "damaged"},
        {flipped, "1.2.3", "damaged"},
        {good, "1.2.4", "recorded by version 1.2.3"},
        {version1, "1.2.3", "replay format 1"},
        {"", "1.2.3", "not a replay"},
        {"{\"format\":\"pitchside-replay\"," + current + ",\"game\":\"1.2.3\"}\n", "1.2.3",
         "header is damaged"},
        {Replace(good, "\"versus\":", "\"versus\":7,\"x\":"), "1.2.3", "header is damaged"},
        {"PNG\x89\n\x01\x02", "1.2.3", "not a replay"},
        {Replace(good, "\"level\":0", "\"level\":99"), "1.2.3", "header is damaged"},
        {Replace(good, "\"gameTime\":60", "\"gameTime\":-5"), "1.2.3", "header is damaged"},
        // Members of the wrong kind or beyond what their field holds are refused, never converted.
        {Replace(good, "\"format\":\"pitchside-replay\"", "\"format\":2"), "1.2.3", "not a replay"},
        {Replace(good, "\"gameTime\":60", "\"gameTime\":1e300"), "1.2.3", "header is damaged"},
        {Replace(good, current, "\"version\":-1e300"), "1.2.3", "header is damaged"},
        {Replace(good, "\"fixedAccumulator\":", "\"fixedAccumulator\":1e300,\"x\":"), "1.2.3",
         "header is damaged"},
        {Replace(good, "\"score\":[2,0]", "\"score\":[2,1e20]"), "1.2.3", "header is damaged"},
    };
    for (const Case& c : cases)
        EXPECT_NE(Error(c.bytes, c.version).find(c.says), std::string::npos) << c.says;
}

TEST(ReplayFormatTest, TheFolderKeepsTheLatestTwenty) {
    // The process id keeps test runs going on at the same time out of each other's folder, and
    // remove_all clears leftovers that would upset the count.
    const auto folder = std::filesystem::temp_directory_path() / ("replays-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::vector<std::string> written;
    // Saves 23 files in quick succession, so names must stay distinct and sort in the order of
    // writing. With 20 kept, files 0 to 2 go and written[3] becomes the oldest.
    for (int i = 0; i < 23; ++i) written.push_back(replay::SaveToFolder(Sample(), folder.string()));
    auto kept = replay::ListFolder(folder.string());
    ASSERT_EQ(kept.size(), replay::KEEP_FILES);
    EXPECT_EQ(kept.front(), written[3]);
    EXPECT_EQ(kept.back(), written.back());
    std::string error;
    EXPECT_TRUE(replay::Load(kept.back(), "1.2.3", error)) << error;
    EXPECT_FALSE(replay::Load((folder / "missing.replay").string(), "1.2.3", error));
    std::filesystem::remove_all(folder);
}

}  // namespace
