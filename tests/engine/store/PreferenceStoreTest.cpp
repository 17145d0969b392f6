/*
 * Checks typed values under string keys, first with the same expectations for the memory and the
 * SQLite store, then with tests of what the SQLite store leaves in its file. The latter mostly
 * write through one store, destroy it and open the path again, so the second reads come from disk.
 * Damage, odd rows and held locks are made from outside, by plain file writes or a second sqlite3
 * connection, and the log shows whether the store reported them.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>

#include "engine/core/Log.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "engine/store/SqlitePreferenceStore.h"
#include "tests/engine/store/StoreTestDir.h"

using namespace engine;

namespace {

// Runs the same semantics against both stores.
class PreferenceStoreTest : public StoreTestDir, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        StoreTestDir::SetUp();
        if (GetParam())
            m_Store = SqlitePreferenceStore::Open(PathOf("prefs.sqlite"));
        else
            m_Store = std::make_unique<MemoryPreferenceStore>();
        // A fatal failure in SetUp keeps the test body from running, so the bodies can dereference
        // m_Store unchecked.
        ASSERT_TRUE(m_Store);
    }
    std::unique_ptr<IPreferenceStore> m_Store;
};

TEST_P(PreferenceStoreTest, TypedReadsAndDefaults) {
    IPreferenceStore& s = *m_Store;
    EXPECT_EQ(s.GetInt("absent"), 0);
    EXPECT_EQ(s.GetInt("absent", 3), 3);
    EXPECT_EQ(s.GetFloat("absent", 1.5f), 1.5f);
    EXPECT_EQ(s.GetString("absent"), "");
    EXPECT_EQ(s.GetString("absent", "0/True"), "0/True");
    EXPECT_FALSE(s.HasKey("absent"));

    s.SetInt("coins", -42);
    s.SetFloat("timer", 1199.75f);
    s.SetString("name", "Jos\xC3\xA9");
    s.SetString("empty", "");
    EXPECT_EQ(s.GetInt("coins", 7), -42);
    EXPECT_EQ(s.GetFloat("timer"), 1199.75f);
    EXPECT_EQ(s.GetString("name"), "Jos\xC3\xA9");
    // A stored empty string is a value, not a missing key: HasKey finds it and the default "x" is
    // not used.
    EXPECT_TRUE(s.HasKey("empty"));
    EXPECT_EQ(s.GetString("empty", "x"), "");

    // A key holds one value with its type: any other read gives the default.
    EXPECT_EQ(s.GetFloat("coins", 9.f), 9.f);
    EXPECT_EQ(s.GetString("coins", "d"), "d");
    EXPECT_EQ(s.GetInt("timer", 5), 5);
    EXPECT_EQ(s.GetInt("name", 5), 5);

    // Setting another type replaces the value and its type.
    s.SetString("coins", "100");
    // The text "100" is not parsed as a number, so the int read falls back to -1.
    EXPECT_EQ(s.GetInt("coins", -1), -1);
    EXPECT_EQ(s.GetString("coins"), "100");
}

TEST_P(PreferenceStoreTest, DeleteKeyAndDeleteAll) {
    IPreferenceStore& s = *m_Store;
    s.SetInt("a", 1);
    s.SetInt("b", 2);
    s.DeleteKey("a");
    // Deleting an absent key must do nothing; the reads below show that "b" is untouched.
    s.DeleteKey("never-set");
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_EQ(s.GetInt("a", -1), -1);
    EXPECT_EQ(s.GetInt("b"), 2);
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("b"));
    s.SetInt("b", 3);
    EXPECT_EQ(s.GetInt("b"), 3);
}

INSTANTIATE_TEST_SUITE_P(Stores, PreferenceStoreTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Sqlite" : "Memory"; });

class SqliteStoreTest : public StoreTestDir {
  protected:
    void SetUp() override {
        StoreTestDir::SetUp();
        m_Path = PathOf("prefs.sqlite");
    }
    std::string m_Path;
};

TEST_F(SqliteStoreTest, ValuesSurviveReopenWithTheirTypes) {
    // Serves as key and value. Pasted into SQL text its quote would end the literal and run the
    // DROP, so it comes back only if it is passed as data.
    const std::string hostile = "Robert'); DROP TABLE prefs;--";
    // The length is explicit because the constructor from a literal alone stops at the NUL. A
    // store that measured the text as a C string would give back only "a".
    const std::string withNul("a\0b", 3);
    {
        auto s = SqlitePreferenceStore::Open(m_Path);
        ASSERT_TRUE(s);
        s->SetInt("int", 2147483647);
        // Written as a subtraction because 2147483648 does not fit in an int, so its negation is
        // not an int constant.
        s->SetInt("min", -2147483647 - 1);
        s->SetFloat("float", 0.1f);
        // SQLite turns a NaN bound as a double into NULL, so this value does not survive a plain
        // double column by itself.
        s->SetFloat("nan", std::nanf(""));
        s->SetString("text", "{\"listSkillChoosed\":[0,6,5]}");
        s->SetString(hostile, hostile);
        s->SetString("nul", withNul);
        s->SetInt("deleted", 1);
        s->DeleteKey("deleted");
        s->SetInt("retyped", 1);
        s->SetFloat("retyped", 2.5f);
        // A default string_view has a null data pointer, which SQLite binds as NULL and not as
        // text; the key must still be found after reopening.
        s->SetInt(std::string_view(), 8);
    }
    auto s = SqlitePreferenceStore::Open(m_Path);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetInt("int"), 2147483647);
    EXPECT_EQ(s->GetInt("min"), -2147483647 - 1);
    EXPECT_EQ(s->GetFloat("float"), 0.1f);
    EXPECT_TRUE(std::isnan(s->GetFloat("nan")));
    EXPECT_EQ(s->GetString("text"), "{\"listSkillChoosed\":[0,6,5]}");
    EXPECT_EQ(s->GetString(hostile), hostile);
    EXPECT_EQ(s->GetString("nul"), withNul);
    EXPECT_FALSE(s->HasKey("deleted"));
    EXPECT_EQ(s->GetInt("retyped", -1), -1);
    EXPECT_EQ(s->GetFloat("retyped"), 2.5f);
    EXPECT_EQ(s->GetInt(""), 8);
    EXPECT_FALSE(Log::Contains("Preference store", LogLevel::Error));
}

TEST_F(SqliteStoreTest, DeleteAllIsDurable) {
    {
        auto s = SqlitePreferenceStore::Open(m_Path);
        s->SetInt("a", 1);
        s->SetString("b", "x");
        s->DeleteAll();
        // Set after DeleteAll, so the reopened file must show the deletion and the later write in
        // that order.
        s->SetInt("c", 3);
    }
    auto s = SqlitePreferenceStore::Open(m_Path);
    EXPECT_FALSE(s->HasKey("a"));
    EXPECT_FALSE(s->HasKey("b"));
    EXPECT_EQ(s->GetInt("c"), 3);
}

// Returns the raw bytes, or an empty string when the file cannot be opened.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A store file that is not a database, or a database that fails its integrity check, is kept
// under ".corrupt-<n>" and a fresh store takes its place.
TEST_F(SqliteStoreTest, UnreadableFileIsMovedAsideAndReplaced) {
    // One way to damage a store: spoil leaves an unusable file at the path it is given.
    struct Case {
        const char* name;
        std::function<void(const std::string&)> spoil;
    };
    const Case cases[] = {
        {"garbage bytes",
         [](const std::string& p) { WriteFile(p, std::string(5000, '\x5a') + "not sqlite"); }},
        {"truncated database",
         [](const std::string& p) {
             {
                 // 400 values of 300 bytes make about 120000 bytes, so the database spans many
                 // pages. The inner scope closes the store before the file is damaged.
                 auto s = SqlitePreferenceStore::Open(p, StoreDurability::Process);
                 for (int i = 0; i < 400; ++i) s->SetString("key" + std::to_string(i), std::string(300, 'v'));
             }
             std::string bytes = ReadFile(p);
             // Above 8192 bytes, half the file is still at least 4096 bytes, so the case tests a
             // cut database and not an almost empty one.
             ASSERT_GT(bytes.size(), 8192u);
             WriteFile(p, bytes.substr(0, bytes.size() / 2));
         }},
        {"page bytes overwritten",
         [](const std::string& p) {
             {
                 auto s = SqlitePreferenceStore::Open(p, StoreDurability::Process);
                 for (int i = 0; i < 400; ++i) s->SetString("key" + std::to_string(i), std::string(300, 'v'));
             }
             std::string bytes = ReadFile(p);
             // Past the header page, inside the table's b-tree.
             for (size_t i = 4096 + 8; i < 4096 + 200; ++i) bytes[i] = '\xff';
             WriteFile(p, bytes);
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The moved files stay in the folder from case to case, so the expected suffix rises with
        // each: .corrupt-1, .corrupt-2, .corrupt-3.
        ++n;
        c.spoil(m_Path);
        // Taken before Open touches the file, to prove below that the copy set aside is byte for
        // byte the damaged one.
        const std::string spoilt = ReadFile(m_Path);
        Log::Clear();

        auto s = SqlitePreferenceStore::Open(m_Path);
        ASSERT_TRUE(s);
        EXPECT_TRUE(Log::Contains("moved to " + m_Path + ".corrupt-" + std::to_string(n), LogLevel::Error));
        EXPECT_EQ(ReadFile(m_Path + ".corrupt-" + std::to_string(n)), spoilt);
        // The two database cases had stored "key1", so finding it here would mean that old rows
        // reached the fresh store.
        EXPECT_FALSE(s->HasKey("key1"));
        s->SetInt("fresh", 5);
        s.reset();
        EXPECT_EQ(SqlitePreferenceStore::Open(m_Path)->GetInt("fresh"), 5);
        // Clears the path for the next case but leaves the .corrupt files, which the numbering
        // depends on.
        std::filesystem::remove(m_Path);
    }
}

TEST_F(SqliteStoreTest, FolderThatDoesNotExistGivesNoStore) {
    EXPECT_EQ(SqlitePreferenceStore::Open(PathOf("missing/prefs.sqlite")), nullptr);
    EXPECT_TRUE(Log::Contains("cannot be created", LogLevel::Error));
}

// Rows written by something else with a type we do not know are skipped; the rest still loads.
TEST_F(SqliteStoreTest, UnknownRowIsSkippedNotFatal) {
    {
        auto s = SqlitePreferenceStore::Open(m_Path);
        s->SetInt("good", 4);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(m_Path.c_str(), &db), SQLITE_OK);
    // Goes round the store, whose setters take just int, float and string, to plant a row with
    // type 9.
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs(key, type, value) VALUES('odd', 9, x'00')", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    auto s = SqlitePreferenceStore::Open(m_Path);
    EXPECT_EQ(s->GetInt("good"), 4);
    EXPECT_FALSE(s->HasKey("odd"));
    EXPECT_TRUE(Log::Contains("skipped key \"odd\"", LogLevel::Warning));
}

}  // namespace

namespace {

// Another process holding the write lock past the busy wait: the set is logged, this run keeps
// the value, and setting it again once the lock is gone writes it.
TEST_F(SqliteStoreTest, FailedWriteIsLoggedKeptAndRetried) {
    auto s = SqlitePreferenceStore::Open(m_Path);
    s->SetInt("DataTotalCoin", 10);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(m_Path.c_str(), &other), SQLITE_OK);
    // EXCLUSIVE takes the write lock at once and keeps it until COMMIT, so the store's next write
    // has to fail.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    s->SetInt("DataTotalCoin", 20);
    EXPECT_TRUE(Log::Contains("could not save \"DataTotalCoin\"", LogLevel::Error));
    EXPECT_EQ(s->GetInt("DataTotalCoin"), 20);

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // The run already holds 20 while the file still has 10. A store that skipped equal values
    // without remembering the failed write would leave 10 in the file.
    s->SetInt("DataTotalCoin", 20);
    s.reset();
    EXPECT_EQ(SqlitePreferenceStore::Open(m_Path)->GetInt("DataTotalCoin"), 20);
}

}  // namespace
