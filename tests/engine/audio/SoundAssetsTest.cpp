/*
 * Checks the game's sound list and the files it points to, so a bad asset fails here and not
 * during play. SetUp reads data/sounds.json afresh for each test. The first test matches the
 * records against the table of names, one record for each type number. The second loads every
 * listed file and measures its samples for level, length and, for looped sounds, the join between
 * end and start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// The game's sound identifiers, by value.
const char* const SOUND_TYPE_NAMES[] = {"BG",
                                        "MenuTap",
                                        "StartWistle",
                                        "BallHitGround",
                                        "BallHit1",
                                        "BallHit2",
                                        "BallHit3",
                                        "Crowd1",
                                        "Crowd2",
                                        "Crowd3",
                                        "Crowd4",
                                        "Crowd5",
                                        "GoalLanded",
                                        "GoalReceive",
                                        "GameIsFinshedWistle",
                                        "FX_SkillSmallGoal",
                                        "FX_SkillLargeGoal",
                                        "FX_SkillShoot",
                                        "FX_SkillFreezeOpps",
                                        "FX_SkillFreezeBall",
                                        "FX_WhistleStartGame",
                                        "FX_LargePlayer",
                                        "FX_SkillMiniatureOpps",
                                        "FX_LightingStartGame",
                                        "FX_Jump",
                                        "ScreenShot"};
// Must be kept equal to the length of the table above, whose indexes run from 0 to 25. Both the
// range check and the final count depend on it.
constexpr int SOUND_TYPE_COUNT = 26;
// Matched against a record's name, so renaming a looped sound means changing it here too.
// Otherwise its length and seam go unchecked.
const std::set<std::string> LOOPED = {"BG", "Crowd1", "Crowd2", "Crowd3", "Crowd4", "Crowd5"};

class SoundAssetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false, true);
        Log::Clear();
        // A cached clip would not be decoded again and would log no new warning, so the cache is
        // emptied along with the log.
        Audio::ClearClipCache();
        // The last argument turns parse exceptions off. Broken JSON then gives a discarded value,
        // which is not an array and fails the next line with a clear message.
        records = nlohmann::json::parse(Assets::ReadText("data/sounds.json"), nullptr, false);
        ASSERT_TRUE(records.is_array()) << "assets/data/sounds.json is not a JSON list";
    }
    nlohmann::json records;
};

TEST_F(SoundAssetsTest, EverySoundTypeHasOneRecordWithItsName) {
    std::map<int, int> seen;
    for (const auto& r : records) {
        ASSERT_TRUE(r.contains("type") && r["type"].is_number_integer()) << r.dump();
        int type = r["type"];
        // These two bounds must stop the test, since the number is used as an index into the name
        // table just below.
        ASSERT_GE(type, 0);
        ASSERT_LT(type, SOUND_TYPE_COUNT);
        EXPECT_EQ(r.value("name", ""), SOUND_TYPE_NAMES[type]);
        EXPECT_TRUE(r.contains("file") && r["file"].is_string()) << r.dump();
        // A missing volume reads as -1 and so fails the range check.
        double volume = r.value("volume", -1.0);
        EXPECT_TRUE(volume >= 0 && volume <= 1) << r.dump();
        ++seen[type];
    }
    // A type with no record reads as 0, because the map creates the entry on access, and a
    // duplicate reads as 2. Both fail.
    for (int t = 0; t < SOUND_TYPE_COUNT; ++t) EXPECT_EQ(seen[t], 1) << SOUND_TYPE_NAMES[t];
}

// Every referenced file is a WAV that decodes to sound; loops are long enough and join without a
// step at the seam (the jump from the last sample to the first is no bigger than the clip's own
// ordinary sample-to-sample steps).
TEST_F(SoundAssetsTest, EveryFileIsAPlayableWavAndLoopsAreSeamless) {
    for (const auto& r : records) {
        std::string file = r.value("file", "");
        std::string name = r.value("name", "");
        SCOPED_TRACE(file);
        ASSERT_TRUE(Assets::Exists(file));
        AudioClip clip = Audio::LoadClip(file);
        ASSERT_FALSE(clip.IsEmpty());
        EXPECT_GE(clip.sampleRate(), 22050);
        EXPECT_GT(clip.length(), 0.05f);
        const auto& s = clip.samples();
        int16_t peak = 0;
        // The absolute value of -32768 is 32768, which does not fit in 16 bits, so it is limited
        // to 32767 and then counts as clipped. The level must lie above a tenth of full scale,
        // 3276, and below 32767.
        for (int16_t v : s)
            peak = std::max<int16_t>(peak, static_cast<int16_t>(std::min(32767, std::abs(v))));
        EXPECT_GT(peak, 32767 / 10) << "nearly silent";
        EXPECT_LT(peak, 32767) << "clipped";
        if (!LOOPED.count(name)) continue;
        EXPECT_GE(clip.length(), 8.f);
        EXPECT_LE(clip.length(), 30.f);
        std::vector<int> steps;
        for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
        // Only the step at the 99 percent position is needed, so a partial sort is enough. For
        // 176399 steps that is index 174635. Using this in place of the largest step keeps a few
        // sharp jumps inside the clip from excusing an equally sharp one at the seam.
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
        int p99 = steps[steps.size() * 99 / 100];
        EXPECT_LE(std::abs(s.front() - s.back()), p99);
    }
    // Loading reports its problems as warnings, so this catches any that the checks on the clip
    // itself did not show.
    EXPECT_FALSE(Log::Contains("audio clip", LogLevel::Warning));
}

}  // namespace
