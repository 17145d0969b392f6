/*
 * Kills a process in the middle of its writes and checks that each set it finished is in the file.
 * The child sends the index of each completed round through a pipe; the parent kills it after 400
 * reports, drains the pipe and compares the store with values recomputed from the index. Only the
 * process dies, not the system, so the PowerLoss run does not simulate a power cut.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/store/SqlitePreferenceStore.h"
#include "tests/engine/store/StoreTestDir.h"

using namespace engine;

namespace {

std::string IntegrityOf(const std::string& path) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        // The first row is "ok" for a sound database and otherwise describes a problem, which then
        // shows up in the failed expectation.
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return result;
}

// A pipe may deliver fewer bytes than asked, so this loops until size is reached. False means end
// of input or an error, and buf may be partly filled.
bool ReadAll(int fd, void* buf, size_t size) {
    auto* p = static_cast<char*>(buf);
    while (size > 0) {
        ssize_t n = read(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

class SqliteStoreCrashTest : public StoreTestDir, public ::testing::WithParamInterface<StoreDurability> {};

// A child sets keys one after another and reports each set once it has returned; it is killed in
// the middle. Every reported set must be in the file, and the file must be whole.
TEST_P(SqliteStoreCrashTest, KilledWriterLosesNoCompletedSet) {
    const std::string path = PathOf("prefs.sqlite");
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        auto store = SqlitePreferenceStore::Open(path, GetParam());
        // _exit skips the exit handlers and buffers inherited from the test process.
        if (!store) _exit(2);
        for (int i = 0;; ++i) {
            // Growing values and a key rewritten every time, so pages split and change.
            store->SetString("key" + std::to_string(i),
                             std::string(static_cast<size_t>(i % 700), 'a' + i % 26));
            store->SetInt("last", i);
            // Sent after both sets have returned, so a report of i vouches for "key<i>" and for
            // "last".
            if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
        }
    }
    // The parent must give up its write end, or the draining loop below would never see the end of
    // input.
    close(fds[1]);

    int reported = -1;
    for (int got = 0; got < 400; ++got) ASSERT_TRUE(ReadAll(fds[0], &reported, sizeof reported));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Shows that the child died by the signal and did not leave early with code 2 or 3.
    ASSERT_TRUE(WIFSIGNALED(status));
    // Reports already in the pipe were completed sets too.
    for (int more; ReadAll(fds[0], &more, sizeof more);) reported = more;
    close(fds[0]);

    // Checked before the store opens the path, since Open replaces a damaged file with a fresh
    // one.
    EXPECT_EQ(IntegrityOf(path), "ok");
    Log::Clear();
    auto store = SqlitePreferenceStore::Open(path);
    ASSERT_TRUE(store);
    EXPECT_FALSE(Log::Contains("Preference store", LogLevel::Error));
    // May be greater: the child can finish a set and die before reporting it.
    EXPECT_GE(store->GetInt("last", -1), reported);
    for (int i = 0; i <= reported; ++i) {
        // Set 730, for example, is 30 times 'c' (730 % 700 = 30, 730 % 26 = 2). Sets 0 and 700 are
        // empty strings, so the default "absent" tells a lost key from an empty value.
        ASSERT_EQ(store->GetString("key" + std::to_string(i), "absent"),
                  std::string(static_cast<size_t>(i % 700), 'a' + i % 26))
            << "set " << i << " of " << reported;
    }
}

INSTANTIATE_TEST_SUITE_P(Durability, SqliteStoreCrashTest,
                         ::testing::Values(StoreDurability::PowerLoss, StoreDurability::Process),
                         [](const auto& info) {
                             return info.param == StoreDurability::PowerLoss ? "PowerLoss" : "Process";
                         });

}  // namespace
