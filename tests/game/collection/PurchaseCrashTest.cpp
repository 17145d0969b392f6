/*
 * Forks a child that buys an item over an SQLite preference store and dies by SIGKILL at a chosen
 * write, then reopens the same file in the parent and compares the coins with the unlock. The kill
 * point is a process-wide pointer that the child sets just before buying and that a trace callback
 * on its database connection reads. The callback therefore has to be registered before the store
 * opens, and the pointer set after the starting state is saved.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "engine/store/SqlitePreferenceStore.h"
#include "game/collection/HeadSkinManager.h"
#include "game/collection/Wallet.h"
#include "game/common/EventDispatcher.h"
#include "tests/engine/store/StoreTestDir.h"

namespace {

// Where the child process dies: right after the store has written the row named here, or after
// the purchase has returned (empty).
const char* g_KillAfterRow = nullptr;

// The profile trace event runs when a statement finishes. Expanding the statement puts its bound
// values into the text, so a key passed as a parameter shows up as a quoted literal such as
// 'DataTotalCoin'.
int KillAfterStatement(unsigned, void*, void* statement, void*) {
    if (!g_KillAfterRow) return 0;
    char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
    bool hit = sql && std::strstr(sql, g_KillAfterRow);
    sqlite3_free(sql);
    if (hit) raise(SIGKILL);
    return 0;
}

int WatchConnection(sqlite3* db, char**, const void*) {
    sqlite3_trace_v2(db, SQLITE_TRACE_PROFILE, KillAfterStatement, nullptr);
    return SQLITE_OK;
}

// The heads catalogue of the test: Rocco owned, Kofi at 250.
HeadSkinManager* MakeHeads(engine::Scene& scene) {
    engine::Engine::ConstructionScope scope;
    auto* heads = scene.CreateGameObject("Heads")->AddComponent<HeadSkinManager>();
    heads->SetKeySaveUnlock("DataCharacter");
    heads->AddData(HeadData(0, "Rocco", "", nullptr, true));
    heads->AddData(HeadData(250, "Kofi", "", nullptr, false));
    return heads;
}

class PurchaseCrashTest : public StoreTestDir {
  protected:
    void SetUp() override {
        StoreTestDir::SetUp();
        EventDispatcher::DestroyInstance();
    }
    void TearDown() override {
        engine::Prefs::Install(nullptr);
        EventDispatcher::DestroyInstance();
        StoreTestDir::TearDown();
    }

    // Runs a purchase of Kofi with 1000 coins in a child process that is killed at `killAfterRow`.
    void BuyInAChildKilledAfter(const char* killAfterRow) {
        const std::string path = PathOf("prefs.sqlite");
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // SQLite applies an automatic extension to connections opened later in this process.
            // Registering it after the fork leaves the parent's own connection unwatched.
            sqlite3_auto_extension(reinterpret_cast<void (*)()>(WatchConnection));
            engine::Prefs::Install(engine::SqlitePreferenceStore::Open(path));
            engine::Engine engine;
            engine::Scene& scene = engine.sceneManager().CreateLiveScene("Shop");
            HeadSkinManager* heads = MakeHeads(scene);
            Wallet::SaveCoin(1000);
            heads->Save();
            // Armed after the 1000 coins and the starting record are saved, so the same keys
            // written during setup do not end the child early.
            g_KillAfterRow = killAfterRow;
            heads->SetUnlock(1);
            // Reached when no statement matched. SIGKILL skips destructors and keeps the child
            // from returning into the test runner.
            raise(SIGKILL);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_EQ(WTERMSIG(status), SIGKILL);
    }
};

// Killed between the writes of a purchase, or after it: the file has the coins and the unlock
// together, or neither.
TEST_F(PurchaseCrashTest, AKilledPurchaseTakesTheCoinsAndGivesTheItemTogetherOrNotAtAll) {
    struct Case {
        const char* killAfterRow;
        bool bought;
    };
    // "nothing" names no row, so the purchase completes and leaves 1000 - 250 = 750.
    for (Case c : {Case{"'DataTotalCoin'", false}, Case{"'DataCharacter'", false}, Case{"nothing", true}}) {
        SCOPED_TRACE(std::string("killed after ") + c.killAfterRow);
        // The side files go too, because SQLite would otherwise meet the previous case's log next
        // to a new database.
        std::remove(PathOf("prefs.sqlite").c_str());
        std::remove((PathOf("prefs.sqlite") + "-wal").c_str());
        std::remove((PathOf("prefs.sqlite") + "-shm").c_str());
        BuyInAChildKilledAfter(c.killAfterRow);

        engine::Log::Clear();
        engine::Prefs::Install(engine::SqlitePreferenceStore::Open(PathOf("prefs.sqlite")));
        EXPECT_FALSE(engine::Log::Contains("Preference store", engine::LogLevel::Error));
        engine::Engine engine;
        HeadSkinManager* heads = MakeHeads(engine.sceneManager().CreateLiveScene("Check"));
        heads->Load();
        EXPECT_EQ(heads->IsUnlocked(1), c.bought);
        EXPECT_EQ(Wallet::LoadTotalCoin(), c.bought ? 750 : 1000);
        engine::Prefs::Install(nullptr);
    }
}

}  // namespace
