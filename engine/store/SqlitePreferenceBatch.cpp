#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/store/SqlitePreferenceStore.h"

// A batch is one transaction on the store's connection: the sets inside it run their statements
// as usual and reach the file together at COMMIT. The write paths need not know about it.

namespace engine {
namespace {

std::string ErrorText(sqlite3* db, int rc) {
    return std::string(sqlite3_errmsg(db)) + " (code " + std::to_string(rc) + ")";
}

}  // namespace

int SqlitePreferenceStore::RefuseStrayCommit(void* store) {
    // A failing statement may roll the batch back on its own; the sets after it would then each
    // commit alone and leave half a batch in the file. Only the batch's own COMMIT goes through.
    return static_cast<SqlitePreferenceStore*>(store)->m_BatchCommitting ? 0 : 1;
}

void SqlitePreferenceStore::BeginBatch() {
    // IMMEDIATE takes the write lock now (waiting out the busy timeout), so no set inside the
    // batch can fail for another writer.
    int rc = sqlite3_exec(m_Db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Log::Error("Preference store " + m_Path + ": cannot start a batch (" + ErrorText(m_Db, rc) +
                   "); its values are saved one by one");
        return;
    }
    m_BatchOpen = true;
    m_UnsavedBeforeBatch = m_Unsaved;
    sqlite3_commit_hook(m_Db, &SqlitePreferenceStore::RefuseStrayCommit, this);
}

void SqlitePreferenceStore::CommitBatch() {
    if (!m_BatchOpen) return;
    m_BatchOpen = false;

    // A set that failed inside the batch is not in the transaction: committing the rest would
    // keep half of the change.
    bool failed = false;
    for (const auto& key : m_Unsaved)
        if (!m_UnsavedBeforeBatch.contains(key)) failed = true;
    m_UnsavedBeforeBatch.clear();

    int rc = SQLITE_OK;
    std::string why;
    if (sqlite3_get_autocommit(m_Db)) {
        why = "the transaction was rolled back";
    } else if (failed) {
        why = "a value could not be written";
    } else {
        m_BatchCommitting = true;
        rc = sqlite3_exec(m_Db, "COMMIT", nullptr, nullptr, nullptr);
        m_BatchCommitting = false;
        if (rc != SQLITE_OK) why = ErrorText(m_Db, rc);
    }
    sqlite3_commit_hook(m_Db, nullptr, nullptr);
    if (why.empty()) return;

    if (!sqlite3_get_autocommit(m_Db)) sqlite3_exec(m_Db, "ROLLBACK", nullptr, nullptr, nullptr);
    // None of the batch reached the file; this run goes on with the values, and every one of them
    // counts as unsaved.
    for (const auto& [key, value] : m_Cache) m_Unsaved.emplace(key);
    // The store's usual trouble handling writes them again once it can.
    m_Trouble = why;
    m_TroubleLogged = true;
    Log::Error("Preference store " + m_Path + ": a batch of values could not be saved together (" + why +
               "): none of them reached the file");
}

}  // namespace engine
