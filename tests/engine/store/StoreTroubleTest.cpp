/*
 * Checks that a SqlitePreferenceStore keeps serving values when its file cannot be written, and
 * that the unsaved changes reach the file later. The fixture leaves a healthy file with two keys;
 * each test then opens it through a FaultyVfs whose flags switch faults on and off. Faults must be
 * lifted before the last close, because the proof is a second store opened on the same path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/store/SqlitePreferenceStore.h"
#include "tests/engine/store/FaultyVfs.h"
#include "tests/engine/store/StoreTestDir.h"

using namespace engine;

namespace {

class StoreTroubleTest : public StoreTestDir {
  protected:
    // The base runs first because PathOf needs its folder. The local store closes on return, so
    // each test opens a finished file holding DataTotalCoin 500 and DataSkin.
    void SetUp() override {
        StoreTestDir::SetUp();
        m_Path = PathOf("prefs.sqlite");
        auto s = SqlitePreferenceStore::Open(m_Path);
        ASSERT_TRUE(s);
        s->SetInt("DataTotalCoin", 500);
        s->SetString("DataSkin", "[1,1,0]");
    }
    bool AnythingMovedAside() const {
        for (const auto& entry : std::filesystem::directory_iterator(m_Dir))
            if (entry.path().string().find(".corrupt-") != std::string::npos) return true;
        return false;
    }
    // Counts Error entries only, so a warning with the same text does not add to the total.
    static long Errors(std::string_view text) {
        const auto& entries = Log::Entries();
        return std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) {
            return e.level == LogLevel::Error && e.text.find(text) != std::string::npos;
        });
    }
    std::string m_Path;
};

// A full disk at start used to move a healthy store aside and start from nothing.
TEST_F(StoreTroubleTest, ADiskFullAtStartKeepsTheFileAndRunsOnItsValues) {
    // Declared outside the block so the store outlives vfs: the faults end with the block while
    // the same store, with its unsaved changes, stays open.
    std::unique_ptr<SqlitePreferenceStore> s;
    {
        FaultyVfs vfs;
        vfs.failShm = vfs.failWrites = true;
        s = SqlitePreferenceStore::Open(m_Path);
        ASSERT_TRUE(s);
        EXPECT_FALSE(AnythingMovedAside());
        EXPECT_FALSE(Log::Contains("moved to"));
        EXPECT_EQ(s->GetInt("DataTotalCoin"), 500);
        EXPECT_EQ(s->GetString("DataSkin"), "[1,1,0]");
        EXPECT_FALSE(s->Trouble().empty());

        s->SetInt("DataTotalCoin", 650);
        s->SetInt("CoutGameFinish", 3);
        s->DeleteKey("DataSkin");
        EXPECT_EQ(s->GetInt("DataTotalCoin"), 650);
        EXPECT_FALSE(s->Flush());
        EXPECT_EQ(Errors("Preference store"), 1) << "said once, not at every set";
    }
    // Space again: the next set writes everything this session could not.
    s->SetInt("LevelBot", 2);
    EXPECT_TRUE(s->Trouble().empty());
    s.reset();
    auto again = SqlitePreferenceStore::Open(m_Path);
    // 650, 3 and the deletion were made during the fault and never repeated, so only the later set
    // of LevelBot can have carried them along.
    EXPECT_EQ(again->GetInt("DataTotalCoin"), 650);
    EXPECT_EQ(again->GetInt("CoutGameFinish"), 3);
    EXPECT_EQ(again->GetInt("LevelBot"), 2);
    EXPECT_FALSE(again->HasKey("DataSkin"));
}

// A set that failed reached the file only if the same key was set again; quitting lost it.
TEST_F(StoreTroubleTest, AFailedWriteReachesTheFileAtAcleanClose) {
    FaultyVfs vfs;
    auto s = SqlitePreferenceStore::Open(m_Path);
    vfs.failWrites = true;
    s->SetInt("DataTotalCoin", 700);
    // The order matters: replayed as set, clear, set, the file ends with LevelBot alone. Keeping
    // 700 or DataSkin would mean the clear was lost or misplaced.
    s->DeleteAll();
    s->SetInt("LevelBot", 4);
    EXPECT_FALSE(s->Trouble().empty());
    // Nothing is set after this, so the close itself has to write what is pending.
    vfs.failWrites = false;
    s.reset();
    auto again = SqlitePreferenceStore::Open(m_Path);
    EXPECT_FALSE(again->HasKey("DataTotalCoin")) << "the clear came after it";
    EXPECT_FALSE(again->HasKey("DataSkin"));
    EXPECT_EQ(again->GetInt("LevelBot"), 4);
}

// A read-only folder used to be reported as an unreadable store.
TEST_F(StoreTroubleTest, AReadOnlyStoreIsReadAndNotCalledUnreadable) {
    FaultyVfs vfs;
    // Set before Open, unlike the test above, so that opening itself meets the fault.
    vfs.readOnly = true;
    auto s = SqlitePreferenceStore::Open(m_Path);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetInt("DataTotalCoin"), 500);
    EXPECT_FALSE(s->Trouble().empty());
    EXPECT_FALSE(Log::Contains("unreadable"));
    EXPECT_FALSE(AnythingMovedAside());
    s->SetInt("DataTotalCoin", 900);
    EXPECT_EQ(s->GetInt("DataTotalCoin"), 900);

    // Writable again (the player fixed the folder): the store reconnects and writes.
    vfs.readOnly = false;
    s->SetInt("LevelBot", 1);
    EXPECT_TRUE(s->Trouble().empty());
    s.reset();
    auto again = SqlitePreferenceStore::Open(m_Path);
    // 900 was set while read-only, so it must have been held until the set of LevelBot.
    EXPECT_EQ(again->GetInt("DataTotalCoin"), 900);
    EXPECT_EQ(again->GetInt("LevelBot"), 1);
}

}  // namespace
