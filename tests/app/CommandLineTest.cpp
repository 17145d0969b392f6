/*
 * Checks the command line parser from outside: Parse feeds it an argument list and captures both
 * output streams, and the tests then look at the mode, the options and the exit code. Accepted
 * input is checked field by field, while refused input must give exit code 64, and help must give
 * 0. No mode is actually run, so the tests need no window, assets or saved settings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

struct Parsed {
    CommandLine cl;
    std::string out, err;
};

Parsed Parse(std::vector<std::string> args) {
    // The program name takes slot 0, as in a real argv. It is inserted before the pointers are
    // collected, since inserting moves the strings and would leave them dangling.
    args.insert(args.begin(), "pitchside");
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    // The parser writes to the streams during this call, so their text is copied into the result
    // only afterwards.
    Parsed p{ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out, err), {}, {}};
    p.out = out.str();
    p.err = err.str();
    return p;
}

}  // namespace

TEST(CommandLine, NoArgumentsPlaysTheGame) {
    auto p = Parse({});
    EXPECT_FALSE(p.cl.exitCode);
    EXPECT_EQ(p.cl.mode, RunMode::Play);
    EXPECT_EQ(Parse({"demo"}).cl.mode, RunMode::Demo);
}

TEST(CommandLine, SimTakesEveryFlag) {
    auto p = Parse({"sim", "--matches", "20", "--seed", "7", "--level", "8", "--json"});
    // ASSERT stops the test here if parsing failed, printing the parser's message instead of a row
    // of misleading field mismatches.
    ASSERT_FALSE(p.cl.exitCode) << p.err;
    EXPECT_EQ(p.cl.mode, RunMode::Sim);
    EXPECT_EQ(p.cl.sim.matches, 20);
    EXPECT_EQ(p.cl.sim.seed, 7u);
    EXPECT_EQ(p.cl.sim.level, 8);
    EXPECT_TRUE(p.cl.sim.json);
    EXPECT_FALSE(Parse({"sim"}).cl.sim.level) << "no --level means the stored one";
    EXPECT_FALSE(Parse({"sim"}).cl.sim.skills) << "no --skills means the stored choice";
    EXPECT_EQ(Parse({"sim", "--skills", "0,6,5"}).cl.sim.skills, (std::vector<int>{0, 6, 5}));
    // An empty list is a choice of its own, distinct from leaving the flag out, which the check
    // two lines up covers.
    EXPECT_EQ(Parse({"sim", "--skills", ""}).cl.sim.skills, std::vector<int>{}) << "none";
    EXPECT_EQ(Parse({"sim"}).cl.sim.pilot, PilotStrength::Default);
    EXPECT_EQ(Parse({"sim", "--pilot", "weak"}).cl.sim.pilot, PilotStrength::Weak);
    // The capital letter is deliberate input: strength names are matched without regard to case
    // here.
    EXPECT_EQ(Parse({"sim", "--pilot", "Strong"}).cl.sim.pilot, PilotStrength::Strong);
}

TEST(CommandLine, SimPlaysWholeTournamentsInsteadOfMatches) {
    auto p = Parse({"sim", "--tournaments", "5", "--seed", "3", "--json"});
    ASSERT_FALSE(p.cl.exitCode) << p.err;
    EXPECT_EQ(p.cl.sim.tournaments, 5);
    EXPECT_FALSE(Parse({"sim", "--matches", "2"}).cl.sim.tournaments);
    // The two counts exclude each other, even though each value is valid alone.
    EXPECT_EQ(Parse({"sim", "--tournaments", "2", "--matches", "3"}).cl.exitCode, 64);
    EXPECT_EQ(Parse({"sim", "--tournaments", "-1"}).cl.exitCode, 64);
}

TEST(CommandLine, CaptureTakesEveryFlag) {
    auto p = Parse({"capture", "--scene", "Home", "--seconds", "1.5", "--out", "x.png", "--width", "640",
                    "--height", "360", "--demo"});
    ASSERT_FALSE(p.cl.exitCode) << p.err;
    EXPECT_EQ(p.cl.mode, RunMode::Capture);
    EXPECT_EQ(p.cl.capture.scene, "Home");
    EXPECT_DOUBLE_EQ(p.cl.capture.seconds, 1.5);
    EXPECT_EQ(p.cl.capture.out, "x.png");
    EXPECT_EQ(p.cl.capture.width, 640);
    EXPECT_EQ(p.cl.capture.height, 360);
    EXPECT_TRUE(p.cl.capture.demo);
}

TEST(CommandLine, OutOfRangeAndMalformedValuesAreUsageErrors) {
    // Several rows sit just past a limit whose accepted side is tested above: level 8 passes and 9
    // fails, three skills pass and four fail. 4294967297 is 2^32 + 1, which would become 1 if cut
    // to 32 bits. "nan" compares false with both ends of a range, so a test for too small or too
    // large alone would let it in, and "1e30" parses as a number but is out of range.
    const std::vector<std::vector<std::string>> cases = {
        {"sim", "--matches", "4294967297"},  // beyond int: used to wrap
        {"sim", "--matches", "-1"},
        {"sim", "--matches", "ten"},
        {"sim", "--level", "9"},
        {"sim", "--level", "-1"},
        {"sim", "--bogus"},
        {"sim", "--skills", "8"},
        {"sim", "--skills", "0,1,2,3"},
        {"sim", "--skills", "0,,1"},
        {"sim", "--skills", "x"},
        {"sim", "--pilot", "expert"},
        {"capture", "--out", "x.png", "--seconds", "nan"},
        {"capture", "--out", "x.png", "--seconds", "1e30"},
        {"capture", "--out", "x.png", "--seconds", "-1"},
        {"capture", "--out", "x.png", "--width", "0"},
        {"capture", "--seconds", "2"},  // no --out
        {"nonsense"},
    };
    for (const auto& args : cases) {
        auto p = Parse(args);
        // Names the failing row in the test output, since all rows share the same two checks.
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        EXPECT_EQ(p.cl.exitCode, 64) << joined;
        // The exit code alone isn't enough: the user must also be told something on the error
        // stream.
        EXPECT_FALSE(p.err.empty()) << joined;
    }
}

TEST(CommandLine, AnUnknownSceneIsAnErrorThatListsTheScenes) {
    auto p = Parse({"capture", "--scene", "Nope", "--out", "x.png"});
    EXPECT_EQ(p.cl.exitCode, 64);
    EXPECT_NE(p.err.find("Nope"), std::string::npos) << p.err;
    // The message has to offer valid names as well as repeat the wrong one; these three are a
    // sample.
    for (const char* scene : {"Startup", "Home", "Game"})
        EXPECT_NE(p.err.find(scene), std::string::npos) << p.err;
}

TEST(CommandLine, EveryModeHasHelp) {
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{{"--help"},
                                                                               {"sim", "--help"},
                                                                               {"capture", "--help"},
                                                                               {"demo", "--help"},
                                                                               {"play", "--help"},
                                                                               {"replay", "--help"}}) {
        auto p = Parse(args);
        EXPECT_EQ(p.cl.exitCode, 0) << args[0];
        // Help belongs on the normal output stream, unlike usage errors, which are expected in
        // err.
        EXPECT_FALSE(p.out.empty()) << args[0];
    }
    EXPECT_NE(Parse({"sim", "--help"}).out.find("--matches"), std::string::npos);
    EXPECT_NE(Parse({"capture", "--help"}).out.find("--scene"), std::string::npos);
}

TEST(CommandLine, ReplayTakesAnExistingFileAndTheCheckFlag) {
    const std::string file = std::filesystem::temp_directory_path() / "pitchside-cli-test.replay";
    // The temporary stream closes at the end of this statement, so the file exists on disk before
    // the parser looks for it.
    std::ofstream(file) << "x";  // any file that exists: reading it is the mode's work
    auto window = Parse({"replay", file});
    EXPECT_EQ(window.cl.mode, RunMode::Replay);
    EXPECT_EQ(window.cl.replay.file, file);
    EXPECT_FALSE(window.cl.replay.check);
    EXPECT_TRUE(Parse({"replay", file, "--check"}).cl.replay.check);
    // A missing argument, a path that doesn't exist and the flag without a file are all usage
    // errors, caught before any replay is opened.
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {"replay"}, {"replay", "/no/such/file.replay"}, {"replay", "--check"}})
        EXPECT_EQ(Parse(args).cl.exitCode, 64) << args.back();
}
