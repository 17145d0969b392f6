// The layered settings and the device identifier.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/net/DeviceId.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "engine/store/Prefs.h"
#include "engine/store/Settings.h"

namespace {

// Points the data folder at an empty folder of its own and restores the environment afterwards.
class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEcho(false, false);
        for (const char* name : {"PITCHSIDE_DATA_DIR", "PITCHSIDE_BACKEND"})
            if (const char* v = std::getenv(name)) saved[name] = v;
        dir = std::filesystem::temp_directory_path() / ("pitchside-settings-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        setenv("PITCHSIDE_DATA_DIR", dir.c_str(), 1);
        unsetenv("PITCHSIDE_BACKEND");
    }
    void TearDown() override {
        for (const char* name : {"PITCHSIDE_DATA_DIR", "PITCHSIDE_BACKEND"}) {
            if (saved.count(name))
                setenv(name, saved[name].c_str(), 1);
            else
                unsetenv(name);
        }
        std::filesystem::remove_all(dir);
        engine::Settings::Install(engine::Settings());
    }
    void WriteUserFile(const std::string& text) { std::ofstream(dir / "settings.json") << text; }

    std::filesystem::path dir;
    std::map<std::string, std::string> saved;
};

TEST_F(SettingsTest, TheShippedDefaultsPlayOffline) {
    engine::Settings s = engine::Settings::Load();
    EXPECT_EQ(s.String("backend", "unset"), "");
    EXPECT_FALSE(s.String("titleId").empty());
}

TEST_F(SettingsTest, ThePlayersFileOverridesTheShippedOneKeyByKeyAndTheEnvironmentOverridesBoth) {
    WriteUserFile(R"({"backend": "http://from-file:1", "promotionAppId": 42})");
    engine::Settings fromFile = engine::Settings::Load();
    EXPECT_EQ(fromFile.String("backend"), "http://from-file:1");
    EXPECT_EQ(fromFile.Int("promotionAppId"), 42);
    EXPECT_FALSE(fromFile.String("titleId").empty()) << "keys the file leaves out keep their shipped value";

    setenv("PITCHSIDE_BACKEND", "http://from-env:2", 1);
    EXPECT_EQ(engine::Settings::Load().String("backend"), "http://from-env:2");
}

TEST_F(SettingsTest, AMalformedPlayersFileIsLoggedAndSkipped) {
    for (const char* text : {"{not json", "[1, 2]", ""}) {
        WriteUserFile(text);
        engine::Log::Clear();
        engine::Settings s = engine::Settings::Load();
        EXPECT_EQ(s.String("backend", "unset"), "") << text;
        EXPECT_TRUE(engine::Log::Contains("is not a JSON object")) << text;
    }
}

TEST_F(SettingsTest, AValueOfAnotherTypeReadsAsTheFallback) {
    engine::Settings s;
    s.Merge(R"({"n": "12", "s": 5, "big": 99999999999})", "test");
    EXPECT_EQ(s.Int("n", -1), -1);
    EXPECT_EQ(s.String("s", "d"), "d");
    EXPECT_EQ(s.Int("big", -1), -1);
}

TEST(DeviceIdTest, TheIdentifierIsAKeyedHashStoredOnce) {
    engine::Prefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
    std::string a = engine::DeviceId::Derive("0123456789abcdef", "Pitchside");
    EXPECT_EQ(a.size(), 64u);
    EXPECT_EQ(a, engine::DeviceId::Derive("0123456789abcdef", "Pitchside"));
    EXPECT_NE(a, engine::DeviceId::Derive("0123456789abcdef", "Another"));
    EXPECT_NE(a, engine::DeviceId::Derive("0123456789abcdee", "Pitchside"));

    std::string first = engine::DeviceId::Get();
    EXPECT_EQ(engine::Prefs::Get().GetString(engine::DeviceId::PREF_KEY), first);
    engine::Prefs::Get().SetString(engine::DeviceId::PREF_KEY, "kept");
    EXPECT_EQ(engine::DeviceId::Get(), "kept") << "derived only once";
    engine::Prefs::Install(nullptr);
}

}  // namespace
