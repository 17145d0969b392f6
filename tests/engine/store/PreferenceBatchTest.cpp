#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "engine/store/SqlitePreferenceStore.h"
#include "tests/engine/store/StoreTestDir.h"

using namespace engine;

namespace {

// The store file as a second connection (another process) sees it: only what is committed.
class BatchTest : public StoreTestDir {
  protected:
    void SetUp() override {
        StoreTestDir::SetUp();
        m_Path = PathOf("prefs.sqlite");
        m_Store = SqlitePreferenceStore::Open(m_Path);
        ASSERT_TRUE(m_Store);
        ASSERT_EQ(sqlite3_open(m_Path.c_str(), &m_Other), SQLITE_OK);
    }
    void TearDown() override {
        sqlite3_close(m_Other);
        m_Store.reset();
        StoreTestDir::TearDown();
    }

    std::optional<std::string> OnDisk(const std::string& key) {
        sqlite3_stmt* st = nullptr;
        std::optional<std::string> out;
        if (sqlite3_prepare_v2(m_Other, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) !=
            SQLITE_OK)
            return out;
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        return out;
    }
    void Exec(const std::string& sql) {
        ASSERT_EQ(sqlite3_exec(m_Other, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }

    std::string m_Path;
    std::unique_ptr<SqlitePreferenceStore> m_Store;
    sqlite3* m_Other = nullptr;
};

TEST_F(BatchTest, SetsInABatchReachTheFileTogetherWhenTheOutermostBatchEnds) {
    m_Store->SetInt("DataTotalCoin", 1000);
    {
        PreferenceBatch outer(*m_Store);
        m_Store->SetInt("DataTotalCoin", 750);
        {
            PreferenceBatch inner(*m_Store);
            m_Store->SetString("DataCharacter", "{\"Index\":3}");
        }
        // Read back at once in this run, not yet in the file, even after the inner batch.
        EXPECT_EQ(m_Store->GetInt("DataTotalCoin"), 750);
        EXPECT_EQ(m_Store->GetString("DataCharacter"), "{\"Index\":3}");
        EXPECT_EQ(OnDisk("DataTotalCoin"), "1000");
        EXPECT_EQ(OnDisk("DataCharacter"), std::nullopt);
    }
    EXPECT_EQ(OnDisk("DataTotalCoin"), "750");
    EXPECT_EQ(OnDisk("DataCharacter"), "{\"Index\":3}");
    // Outside a batch every set commits by itself again.
    m_Store->SetInt("DataTotalCoin", 700);
    EXPECT_EQ(OnDisk("DataTotalCoin"), "700");
    EXPECT_FALSE(Log::Contains("Preference store", LogLevel::Error));
}

// A set inside the batch fails (a trigger of another process refuses it): nothing of the batch
// reaches the file, whether the failure undoes only its statement or the whole transaction, and
// whether it comes first or last. The run keeps the values, and writing them again works.
TEST_F(BatchTest, ABatchWithAFailedSetLeavesTheFileAsItWas) {
    struct Case {
        const char* raise;
        bool failFirst;
    };
    for (Case c :
         {Case{"ABORT", false}, Case{"ABORT", true}, Case{"ROLLBACK", false}, Case{"ROLLBACK", true}}) {
        SCOPED_TRACE(std::string(c.raise) + (c.failFirst ? ", failing first" : ", failing last"));
        Log::Clear();
        m_Store->SetInt("DataTotalCoin", 1000);
        m_Store->DeleteKey("Refused");
        Exec(
            std::string(
                "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'Refused' BEGIN SELECT RAISE(") +
            c.raise + ", 'refused'); END");
        {
            PreferenceBatch batch(*m_Store);
            if (c.failFirst) m_Store->SetString("Refused", "x");
            m_Store->SetInt("DataTotalCoin", 750);
            if (!c.failFirst) m_Store->SetString("Refused", "x");
        }
        EXPECT_TRUE(Log::Contains("could not be saved together", LogLevel::Error));
        EXPECT_EQ(OnDisk("DataTotalCoin"), "1000");
        EXPECT_EQ(OnDisk("Refused"), std::nullopt);
        EXPECT_EQ(m_Store->GetInt("DataTotalCoin"), 750);

        Exec("DROP TRIGGER refuse");
        // The same value again is written, not skipped as already saved.
        m_Store->SetInt("DataTotalCoin", 750);
        EXPECT_EQ(OnDisk("DataTotalCoin"), "750");
    }
}

// Another process holding the write lock past the busy wait: the batch cannot start, and its sets
// are written one by one as without a batch.
TEST_F(BatchTest, ABatchThatCannotStartFallsBackToSingleSets) {
    Exec("BEGIN EXCLUSIVE");
    {
        PreferenceBatch batch(*m_Store);
        m_Store->SetInt("DataTotalCoin", 5);
    }
    EXPECT_TRUE(Log::Contains("cannot start a batch", LogLevel::Error));
    Exec("COMMIT");
    EXPECT_EQ(m_Store->GetInt("DataTotalCoin"), 5);
    m_Store->SetInt("DataTotalCoin", 5);
    EXPECT_EQ(OnDisk("DataTotalCoin"), "5");
}

TEST(MemoryBatchTest, ABatchChangesNothingForAStoreWithoutAFile) {
    MemoryPreferenceStore store;
    {
        PreferenceBatch batch(store);
        store.SetInt("a", 1);
        EXPECT_EQ(store.GetInt("a"), 1);
    }
    EXPECT_EQ(store.GetInt("a"), 1);
}

}  // namespace
