/*
 * Records whole matches as replay files in a temporary folder, then plays them back and checks
 * that they end the same way. The matches come from the simulator, from a Runtime ticked at uneven
 * steps and from a versus game with scripted key presses. Two further tests cover Watch Again on
 * the result screen and the command-line check. The tests share process-wide state (the replay
 * folder, the preference store and GameConfig::GAME_TIME), so it is set before a match loads.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "TestProcess.h"
#include "content/ReplayRun.h"
#include "content/Runtime.h"
#include "content/Simulation.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "engine/store/Prefs.h"
#include "game/common/GameConfig.h"
#include "game/match/GameController.h"
#include "game/match/GamePlayUI.h"
#include "game/match/MatchReplay.h"
#include "game/shell/LoadSceneManager.h"

namespace {

namespace fs = std::filesystem;

class ReplayTest : public GameProcessTest {
  protected:
    void SetUp() override {
        GameProcessTest::SetUp();
        folder = fs::temp_directory_path() / ("pitchside-replays-" + std::to_string(::getpid()));
        // A folder left by an earlier process with the same id would upset the exact file counts;
        // remove_all does nothing when the path is absent.
        fs::remove_all(folder);
        MatchReplay::SetFolder(folder.string());
    }
    void TearDown() override {
        fs::remove_all(folder);
        GameProcessTest::TearDown();
    }
    // Every replay in the folder plays back to its recorded score, goals (frame and side) and
    // final positions of both characters and the ball.
    void ExpectAllReplayExactly(size_t count) {
        auto files = replay::ListFolder(folder.string());
        // Without the count an empty folder would pass, since the loop would have nothing to
        // check. A failed ASSERT returns from this helper only, so the calling test carries on.
        ASSERT_EQ(files.size(), count);
        for (const auto& file : files) {
            ReplayCheck c = CheckReplay(file);
            ASSERT_TRUE(c.ran) << file << ": " << c.error;
            EXPECT_TRUE(c.matches) << file;
            EXPECT_EQ(c.reached.goals, c.expected.goals) << file;
            for (int i = 0; i < 6; ++i) EXPECT_EQ(c.reached.positions[i], c.expected.positions[i]) << file;
        }
    }
    fs::path folder;
};

TEST_F(ReplayTest, SimulatedMatchesWithSkillsAndAGoldenGoalReplayExactly) {
    SimulationOptions opt;
    opt.json = true;
    struct Run {
        uint64_t seed;
        int matches, level;
        std::optional<std::vector<int>> skills;
        int gameTime;
    } runs[] = {{7, 4, 0, std::vector<int>{0, 6, 5}, 60},
                {11, 3, 4, std::vector<int>{1, 2, 3}, 60},
                // Short matches often end level: golden goals.
                {3, 9, 8, std::nullopt, 4}};
    int golden = 0;
    for (const Run& run : runs) {
        // GAME_TIME is process-wide and is put back to 60 after the loop, so the recordings of
        // 4-second matches are replayed with 60 in place.
        GameConfig::GAME_TIME = run.gameTime;
        opt.seed = run.seed;
        opt.matches = run.matches;
        opt.level = run.level;
        opt.skills = run.skills;
        std::ostringstream out;
        ASSERT_EQ(RunSimulation(opt, out), 0);
        std::istringstream lines(out.str());
        // The last line is the summary, which has no goldenGoal at its top level, so the default
        // of false counts it as zero.
        for (std::string line; std::getline(lines, line);)
            golden += nlohmann::json::parse(line).value("goldenGoal", false) ? 1 : 0;
        // A new store after each run keeps saved progress from leaking into the next run, and
        // after the last one into the replays.
        engine::Prefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
    }
    GameConfig::GAME_TIME = 60;
    EXPECT_GE(golden, 1);
    // One file per match: 4 + 3 + 9 = 16.
    ExpectAllReplayExactly(16);
}

// A player's frames are never even: the replay keeps each one's step, and a pause (frames of no
// game time) replays too.
TEST_F(ReplayTest, AMatchPlayedAtAnUnevenFrameRateWithAPauseReplaysExactlyAndStaysSmall) {
    {
        Runtime rt;
        ASSERT_TRUE(rt.BootToHome());
        ASSERT_NE(rt.LoadMatch(), nullptr);
        Runtime::EnableAutopilot();
        engine::RandomStream jitter(99);
        // The cap of 24000 frames is 320 to 533 s of ticks at these steps. A match that never ends
        // falls out of the loop and fails the Finish check below.
        for (int frame = 0; frame < 60 * 400; ++frame) {
            auto* gc = GameController::s_Instance();
            ASSERT_NE(gc, nullptr);
            if (gc->gameState == GameState::Finish) break;
            // Resuming before the tick of frame 1560 leaves 60 paused ticks, 1500 to 1559.
            if (frame == 1500) gc->Pause();
            if (frame == 1560) gc->ButtonResume();
            rt.engine.Tick(jitter.Range(1.f / 75, 1.f / 45));
        }
        ASSERT_EQ(GameController::s_Instance()->gameState, GameState::Finish);
        // The loop breaks before it ticks, so this is the first tick to begin in the Finish state;
        // the saved file is looked for only after it.
        rt.engine.Tick(1.f / 60);
    }
    ASSERT_FALSE(MatchReplay::LastSaved().empty());
    const auto bytes = fs::file_size(MatchReplay::LastSaved());
    RecordProperty("replayBytes", static_cast<int>(bytes));
    EXPECT_LT(bytes, 50u * 1024);
    ExpectAllReplayExactly(1);
}

// Each side with its own looks and skills: the left on the autopilot (its skill row too), the
// right pressed on its keys, skills included.
TEST_F(ReplayTest, AVersusMatchRecordsBothPlayersAndReplaysExactly) {
    GameConfig::GAME_TIME = 40;
    const std::string setup =
        R"({"left":{"head":2,"shoe":1,"skills":[0,5,2]},"right":{"head":6,"shoe":3,"skills":[6,5,3]}})";
    {
        Runtime rt;
        ASSERT_TRUE(rt.BootToHome());
        GameConfig::SetGameMode(GameMode::Versus);
        engine::Prefs::Get().SetString(GameConfig::DATA_VERSUS_SETUP, setup);
        ASSERT_NE(rt.LoadMatch(), nullptr);
        Runtime::EnableAutopilot();  // the left side; the right one is pressed on its keys
        // Separate streams, so a change in how often keys are drawn leaves the frame steps as they
        // were.
        engine::RandomStream keys(21), jitter(4);
        const engine::Key right[] = {engine::Key::Left,         engine::Key::Right,
                                     engine::Key::Up,           engine::Key::VersusKick,
                                     engine::Key::VersusSkill1, engine::Key::VersusSkill2,
                                     engine::Key::VersusSkill3};
        for (int frame = 0; frame < 60 * 400; ++frame) {
            auto* gc = GameController::s_Instance();
            ASSERT_NE(gc, nullptr);
            if (gc->gameState == GameState::Finish) break;
            // Every ninth frame one random key is toggled, so a key stays held until it is drawn
            // again. Range must leave out its upper bound, as the array's indices are 0 to 6.
            if (frame % 9 == 0) {
                const engine::Key k = right[keys.Range(0, 7)];
                engine::Input::KeyEvent(k, !engine::Input::GetKey(k), engine::InputDevice::Keyboard);
            }
            rt.engine.Tick(jitter.Range(1.f / 70, 1.f / 50));
        }
        ASSERT_EQ(GameController::s_Instance()->gameState, GameState::Finish);
        rt.engine.Tick(1.f / 60);
        const replay::Header& h = MatchReplay::s_Instance()->record().header;
        EXPECT_EQ(h.mode, static_cast<int>(GameMode::Versus));
        EXPECT_EQ(h.humanSides, 3) << "both sides are recorded as played by people";
        // Parsed before comparing, so spacing and key order in the recorded text do not matter.
        EXPECT_EQ(nlohmann::json::parse(h.versus), nlohmann::json::parse(setup));
        int skills[2] = {0, 0};
        for (const replay::Frame& f : MatchReplay::s_Instance()->record().frames)
            for (int side = 0; side < 2; ++side)
                skills[side] += replay::SkillSlot(f.input[side]) >= 0 ? 1 : 0;
        EXPECT_GE(skills[0], 1);
        EXPECT_GE(skills[1], 2);
    }
    // Checked on a fresh store, where no picks were ever made: the replay brings them.
    GameConfig::GAME_TIME = 60;
    ExpectAllReplayExactly(1);
}

// Runs a match on the autopilot (jittered frames) to its finish and the result's payout.
void PlayToTheResult(Runtime& rt) {
    ASSERT_NE(rt.LoadMatch(), nullptr);
    Runtime::EnableAutopilot();
    engine::RandomStream jitter(5);
    ASSERT_TRUE(rt.RunUntil([] { return GameController::s_Instance()->gameState == GameState::Finish; },
                            400.f, jitter.Range(1.f / 70, 1.f / 50)));
    for (int i = 0; i < 240; ++i) rt.engine.Tick(1.f / 60);
}

TEST_F(ReplayTest, WatchAgainPlaysTheMatchBackToItsScoreAndPaysNothing) {
    Runtime rt;
    ASSERT_TRUE(rt.BootToHome());
    PlayToTheResult(rt);
    // Taken after the payout and before watching, like the three counts below, so a change made by
    // the playback shows against them.
    const replay::Outcome played = MatchReplay::s_Instance()->record().header.outcome;
    const int coins = LoadSceneManager::s_Instance()->LoadTotalCoin();
    const int finished = engine::Prefs::Get().GetInt(GameConfig::COUNT_GAME_FINISH);
    const size_t files = replay::ListFolder(folder.string()).size();

    GamePlayUI::s_Instance()->ButtonWatchAgain();
    ASSERT_TRUE(rt.RunUntil([] { return MatchReplay::IsPlayingBack(); }, 5.f));
    // The player's controls are ignored meanwhile: a kick here would change the match.
    GamePlayUI::s_Instance()->ButtonKick();
    GamePlayUI::s_Instance()->ButtonPause();
    ASSERT_TRUE(rt.RunUntil([] { return MatchReplay::s_Instance()->done(); }, 400.f,
                            1.f / 60));  // steps come from the file
    EXPECT_EQ(MatchReplay::s_Instance()->reached(), played);
    // The same 240 ticks, or 4 s, that the first result had for its payout, so a second payout
    // would show in the checks below.
    for (int i = 0; i < 240; ++i) rt.engine.Tick(1.f / 60);
    EXPECT_EQ(GameController::s_Instance()->gameState, GameState::Finish);
    EXPECT_EQ(LoadSceneManager::s_Instance()->LoadTotalCoin(), coins);
    EXPECT_EQ(engine::Prefs::Get().GetInt(GameConfig::COUNT_GAME_FINISH), finished);
    EXPECT_EQ(replay::ListFolder(folder.string()).size(), files);  // watching records nothing
}

// The exit code tells three results apart: 0 when the score matches, 1 when the replay ends
// differently and 65 when the file is refused.
TEST_F(ReplayTest, TheCommandLineCheckSaysWhetherTheScoreMatchesAndRefusesOtherFiles) {
    SimulationOptions opt;
    opt.seed = 5;
    std::ostringstream ignored;
    RunSimulation(opt, ignored);
    auto files = replay::ListFolder(folder.string());
    ASSERT_EQ(files.size(), 1u);

    std::ostringstream out, err;
    EXPECT_EQ(RunReplayCheck(files[0], out, err), 0);
    EXPECT_NE(out.str().find("the final score matches"), std::string::npos) << out.str();

    // Another version's replay: refused, with the versions named.
    std::string error;
    auto r = replay::Load(files[0], MatchReplay::GameVersion(), error);
    ASSERT_TRUE(r);
    r->header.game = "0.0.1-old";
    // The temporary stream closes at the end of its statement, so the file is complete before the
    // check opens it.
    const fs::path old = folder / "old.replay";
    { std::ofstream(old, std::ios::binary) << replay::Encode(*r); }
    std::ostringstream out2, err2;
    EXPECT_EQ(RunReplayCheck(old.string(), out2, err2), 65);
    EXPECT_NE(err2.str().find("version 0.0.1-old"), std::string::npos) << err2.str();

    // A recording whose end was altered: the check says it differs.
    r->header.game = MatchReplay::GameVersion();
    // With the right version back in the header the file gets past the refusal. The frames are
    // untouched, so the replay reaches the real score while the header claims one goal more.
    r->header.outcome.score[0] += 1;
    const fs::path altered = folder / "altered.replay";
    { std::ofstream(altered, std::ios::binary) << replay::Encode(*r); }
    std::ostringstream out3, err3;
    EXPECT_EQ(RunReplayCheck(altered.string(), out3, err3), 1);
    EXPECT_NE(out3.str().find("DIFFERS"), std::string::npos) << out3.str();
}

}  // namespace
