/*
 * Feeds the match tuning parser the shipped JSON, whole or with one value spoiled, and checks both
 * the resulting values and the warnings in the log. A rejected value has to leave a usable number
 * behind and name its field. The last test builds a temporary asset folder with a broken tuning
 * file and runs a complete simulated match on it. That test changes the process environment and
 * the installed preference store, and puts both in order before its checks.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <type_traits>

#include "content/MatchTuning.h"
#include "content/Simulation.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "engine/store/Prefs.h"

namespace {

constexpr const char* FILE_NAME = "data/match.json";

// Parses the file anew at each call, so a test can spoil its copy without affecting the next one.
nlohmann::json Shipped() {
    return nlohmann::json::parse(engine::Assets::ReadText(FILE_NAME));
}

// The file name and both fragments must stand in the same warning; pieces spread over several
// entries do not count.
bool Warned(const std::string& a, const std::string& b = "") {
    for (const auto& e : engine::Log::Entries())
        if (e.level == engine::LogLevel::Warning && e.text.find(FILE_NAME) != std::string::npos &&
            e.text.find(a) != std::string::npos && e.text.find(b) != std::string::npos)
            return true;
    return false;
}

class MatchTuningTest : public ::testing::Test {
  protected:
    // The log is shared by the whole process, so it is emptied to keep entries of earlier tests
    // from satisfying or failing a check.
    void SetUp() override {
        engine::Log::SetEcho(false, false);
        engine::Log::Clear();
    }
};

// The built-in values are the shipped file's, so a field that falls back gets what ships.
TEST_F(MatchTuningTest, TheShippedFileIsReadWithoutAWordAndMatchesTheBuiltInValues) {
    // The byte comparison below is valid only for a trivially copyable type. It covers every
    // field, even one added later, so a new built-in value has to match the file exactly. The size
    // check is a guard against odd-sized members that would bring padding.
    static_assert(std::is_trivially_copyable_v<MatchTuning> && sizeof(MatchTuning) % sizeof(float) == 0);
    MatchTuning t = MatchTuning::Load();
    const MatchTuning builtIn;
    EXPECT_EQ(std::memcmp(&t, &builtIn, sizeof t), 0);
    for (const auto& e : engine::Log::Entries())
        EXPECT_EQ(e.text.find(FILE_NAME), std::string::npos) << e.text;
}

// Each of these used to abort inside the physics engine or make a match that never ends; now the
// field keeps its shipped value and the log names the file, the field and what is allowed.
TEST_F(MatchTuningTest, ABadValueNamesTheFileAndTheFieldAndKeepsTheDefault) {
    // The predicates below capture this by reference and compare against it, so they hold whatever
    // numbers the file ships with.
    const MatchTuning shipped = MatchTuning::Parse(Shipped().dump(), FILE_NAME);
    struct Case {
        const char* pointer;  // into the file
        nlohmann::json value;
        const char* field;
        const char* said;
        // Says whether the parsed tuning came out right, which for most cases means that the field
        // still has its shipped value.
        std::function<bool(const MatchTuning&)> kept;
    };
    const Case cases[] = {
        {"/ball/linearDamping", -1, "ball.linearDamping", "allowed range 0 to 100",
         [&](const MatchTuning& t) { return t.ballLinearDamping == shipped.ballLinearDamping; }},
        {"/ball/radius", 1e38, "ball.radius", "allowed range",
         [&](const MatchTuning& t) { return t.ballRadius == shipped.ballRadius; }},
        {"/ball/gravityScale", 0, "ball.gravityScale", "allowed range",
         [&](const MatchTuning& t) { return t.ballGravityScale == shipped.ballGravityScale; }},
        {"/ball/bounciness", 1.5, "ball.bounciness", "allowed range 0 to 1",
         [&](const MatchTuning& t) { return t.ballBounciness == shipped.ballBounciness; }},
        {"/ball/mass", "heavy", "ball.mass", "not a number",
         [&](const MatchTuning& t) { return t.ballMass == shipped.ballMass; }},
        {"/ball/start",
         {0},
         "ball.start",
         "not a pair",
         [&](const MatchTuning& t) { return t.ballStart.y == shipped.ballStart.y; }},
        {"/character/shoe/size",
         {0, 0.3},
         "character.shoe.size[0]",
         "allowed range",
         [&](const MatchTuning& t) {
             // Only the first number is out of range, yet both must be the shipped ones: a pair
             // falls back as a whole and is not mixed.
             return t.shoeSize.x == shipped.shoeSize.x && t.shoeSize.y == shipped.shoeSize.y;
         }},
        {"/character/headRadius", -0.5, "character.headRadius", "allowed range",
         [&](const MatchTuning& t) { return t.headRadius == shipped.headRadius; }},
        {"/physics/gravity",
         {0, 9.81},
         "physics.gravity[1]",
         "allowed range",
         [&](const MatchTuning& t) { return t.gravity.y == shipped.gravity.y; }},
        {"/goal/height", 1e30, "goal.height", "allowed range",
         [&](const MatchTuning& t) { return t.goalHeight == shipped.goalHeight; }},
        {"/pitch/halfWidth", 7.6, "pitch", "do not fit together",
         [&](const MatchTuning& t) { return t.halfWidth == shipped.halfWidth; }},
        {"/pitch/characterCeilingY", 9.0, "pitch.characterCeilingY", "above the ceiling",
         [&](const MatchTuning& t) { return t.characterCeilingY == shipped.characterCeilingY; }},
        // Under a low ceiling the characters' roof goes no higher than the ceiling itself.
        {"/pitch/ceilingY", 2.0, "pitch.characterCeilingY", "above the ceiling",
         [&](const MatchTuning& t) { return t.ceilingY == 2.0f && t.characterCeilingY == 2.0f; }},
        {"/ball/raduis", 0.3, "ball.raduis", "not a tuning value",
         [&](const MatchTuning& t) { return t.ballRadius == shipped.ballRadius; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        // Cleared for each case, or a warning from an earlier one could answer for this one.
        engine::Log::Clear();
        nlohmann::json doc = Shipped();
        // Indexing by pointer replaces an existing value and creates a missing key, which is how
        // the misspelled name gets into the document.
        doc[nlohmann::json::json_pointer(c.pointer)] = c.value;
        MatchTuning t = MatchTuning::Parse(doc.dump(), FILE_NAME);
        // The quotes are part of the search, so a complaint about "pitch" is not confused with one
        // about "pitch.characterCeilingY".
        EXPECT_TRUE(Warned(std::string("\"") + c.field + "\"", c.said));
        EXPECT_TRUE(c.kept(t));
    }
}

// The whole way: a match on a broken tuning file plays to its end.
TEST_F(MatchTuningTest, AMatchOnABrokenTuningFilePlaysToItsEnd) {
    namespace fs = std::filesystem;
    const fs::path real = engine::Assets::Root();
    std::string pattern = (fs::temp_directory_path() / "pitchside-tuning-XXXXXX").string();
    // mkdtemp writes the final name over the X characters, so it needs a writable buffer, and the
    // path is taken from it only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    // Everything except the data folder is linked to the real assets. That folder is made for real
    // and its files linked one by one, leaving out match.json, so the broken version is a new file
    // and is not written through a link into the shipped one.
    for (const auto& entry : fs::directory_iterator(real))
        if (entry.path().filename() != "data")
            fs::create_directory_symlink(entry.path(), dir / entry.path().filename());
    fs::create_directory(dir / "data");
    for (const auto& entry : fs::directory_iterator(real / "data"))
        if (entry.path().filename() != "match.json")
            fs::create_symlink(entry.path(), dir / "data" / entry.path().filename());
    nlohmann::json doc = Shipped();
    doc["ball"]["linearDamping"] = -3;
    doc["ball"]["radius"] = 1e38;
    doc["ball"]["gravityScale"] = 0;
    doc["character"]["shoe"]["size"] = {0, 0};
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the simulation reads it.
    std::ofstream(dir / "data" / "match.json") << doc.dump();

    const char* oldAssets = std::getenv("PITCHSIDE_ASSETS");
    // The old value is copied because setenv may invalidate the pointer that getenv returned.
    const std::string keepAssets = oldAssets ? oldAssets : "";
    setenv("PITCHSIDE_ASSETS", dir.c_str(), 1);
    // A store in memory keeps the simulated match away from any saved preferences, and it is
    // removed again after the run.
    engine::Prefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
    SimulationOptions opt;
    opt.matches = 1;
    opt.level = 0;
    opt.json = true;
    // A limit in case the match does not end by itself, so that a failure shows up as a result and
    // not as a hang.
    opt.maxMatchSeconds = 400;
    std::ostringstream out;
    // The result is only kept here and judged after the cleanup, so a failed check cannot leave
    // the environment or the folder behind.
    const int code = RunSimulation(opt, out);
    engine::Prefs::Install(nullptr);
    if (oldAssets)
        setenv("PITCHSIDE_ASSETS", keepAssets.c_str(), 1);
    else
        unsetenv("PITCHSIDE_ASSETS");
    // Removing the tree deletes the links themselves and does not follow them into the real
    // assets.
    fs::remove_all(dir);

    EXPECT_EQ(code, 0) << out.str();
    // The exit code alone is not enough; the report must also say that the match was finished.
    EXPECT_NE(out.str().find("\"finished\": true"), std::string::npos) << out.str();
    EXPECT_TRUE(Warned("\"ball.linearDamping\"", "allowed range"));
}

}  // namespace
