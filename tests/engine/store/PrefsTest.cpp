/*
 * Checks where Prefs keeps its file and which store Get hands out. Installing null drops the
 * current store, and the next Get then makes a default one from the environment, so the tests set
 * the variables before they call it. Environment and installed store belong to the whole process,
 * which is why the fixture restores them.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "engine/store/Prefs.h"
#include "tests/engine/store/StoreTestDir.h"

using namespace engine;

namespace {

class PrefsTest : public StoreTestDir {
  protected:
    void SetUp() override {
        StoreTestDir::SetUp();
        const char* old = std::getenv("PITCHSIDE_DATA_DIR");
        // Copied because a later setenv may invalidate the pointer from getenv; nullopt keeps
        // "unset" apart from "set but empty".
        m_Saved = old ? std::optional<std::string>(old) : std::nullopt;
    }
    void TearDown() override {
        // Drops the store before the base class tears down, so none stays open on this test's
        // folder.
        Prefs::Install(nullptr);
        if (m_Saved)
            setenv("PITCHSIDE_DATA_DIR", m_Saved->c_str(), 1);
        else
            unsetenv("PITCHSIDE_DATA_DIR");
        StoreTestDir::TearDown();
    }
    std::optional<std::string> m_Saved;
};

TEST_F(PrefsTest, DefaultStoreLivesInTheDataFolder) {
    const std::string dir = PathOf("data/nested");
    setenv("PITCHSIDE_DATA_DIR", dir.c_str(), 1);
    EXPECT_EQ(Prefs::DefaultPath(), dir + "/prefs.sqlite");
    Prefs::Install(nullptr);
    Prefs::Get().SetInt("DataTotalCoin", 120);
    EXPECT_TRUE(std::filesystem::exists(dir + "/prefs.sqlite"));
    // A later run opens the same file.
    Prefs::Install(nullptr);
    EXPECT_EQ(Prefs::Get().GetInt("DataTotalCoin"), 120);
}

TEST_F(PrefsTest, DataDirectoryFollowsTheUserDataConvention) {
    unsetenv("PITCHSIDE_DATA_DIR");
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    std::optional<std::string> savedXdg = oldXdg ? std::optional<std::string>(oldXdg) : std::nullopt;
    setenv("XDG_DATA_HOME", "/x/data", 1);
    EXPECT_EQ(Prefs::DataDirectory(), "/x/data/pitchside");
    // A relative XDG_DATA_HOME is ignored, and the path falls back to .local/share under HOME.
    setenv("XDG_DATA_HOME", "relative", 1);
    EXPECT_EQ(Prefs::DataDirectory(), std::string(std::getenv("HOME")) + "/.local/share/pitchside");
    if (savedXdg)
        setenv("XDG_DATA_HOME", savedXdg->c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

TEST_F(PrefsTest, FolderThatCannotBeCreatedFallsBackToMemory) {
    // A regular file stands where a parent folder is needed, so creating "sub" fails whatever
    // rights the user has.
    const std::string file = PathOf("a-file");
    std::ofstream(file) << "x";
    setenv("PITCHSIDE_DATA_DIR", (file + "/sub").c_str(), 1);
    Prefs::Install(nullptr);
    IPreferenceStore& s = Prefs::Get();
    EXPECT_TRUE(Log::Contains("cannot create the data folder", LogLevel::Error));
    s.SetInt("k", 1);
    EXPECT_EQ(s.GetInt("k"), 1);
}

TEST_F(PrefsTest, InstalledStoreIsTheOneServed) {
    Prefs::Install(std::make_unique<MemoryPreferenceStore>());
    Prefs::Get().SetString("GameMode", "1");
    EXPECT_EQ(Prefs::Get().GetString("GameMode"), "1");
}

}  // namespace
