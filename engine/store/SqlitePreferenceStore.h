#pragma once
#include <memory>
#include <string>
#include <unordered_set>

#include "engine/store/IPreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// How much a completed set survives. Both keep the file whole (write-ahead log, atomic commits).
enum class StoreDurability {
    Process,    // survives the process being killed; a power loss may drop the latest sets
    PowerLoss,  // each set is flushed to the disk before the call returns
};

// The preference store in one SQLite file. Every set outside a batch is its own committed
// transaction, so it is kept once the call returns; reads come from a copy loaded at open.
class SqlitePreferenceStore : public IPreferenceStore {
  public:
    // Opens or creates the store at `path`. A damaged file (not a database, or failing its
    // integrity check) is logged, moved aside to "<path>.corrupt-<n>" (never deleted) and replaced
    // by a fresh store. A sound file that cannot be written right now (full disk, I/O error,
    // read-only) is kept: the store runs on the values read, reports it in Trouble() and writes
    // when it can. Null only when no store can be made or read there (logged); the caller falls
    // back to memory.
    static std::unique_ptr<SqlitePreferenceStore> Open(
        const std::string& path, StoreDurability durability = StoreDurability::PowerLoss);
    ~SqlitePreferenceStore() override;

    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    const std::string& path() const { return m_Path; }
    std::string Trouble() const override { return m_Trouble; }
    // Writes the keys whose last write failed; also done after every write that works and at close.
    bool Flush() override;

  protected:
    const PreferenceValue* Find(std::string_view key) const override;
    void Put(std::string_view key, PreferenceValue value) override;
    void Erase(std::string_view key) override;
    void Clear() override;
    // One transaction around a PreferenceBatch (SqlitePreferenceBatch.cpp).
    void BeginBatch() override;
    void CommitBatch() override;

  private:
    // While a batch is open, any commit but the batch's own is refused (see BeginBatch).
    static int RefuseStrayCommit(void* store);
    bool m_BatchOpen = false;
    bool m_BatchCommitting = false;
    std::unordered_set<std::string, PreferenceKeyHash, std::equal_to<>> m_UnsavedBeforeBatch;

  private:
    SqlitePreferenceStore(sqlite3* db, std::string path, PreferenceMap values);
    bool Prepare();
    bool Run(sqlite3_stmt* statement, std::string_view what, std::string_view key);
    // Writes the cached value of `key` (a delete when it has none).
    bool Write(std::string_view key);
    void WriteThrough(std::string_view key);
    // A store opened read-only tries to get a writable connection; true when it has one.
    bool Reconnect();

    sqlite3* m_Db = nullptr;
    sqlite3_stmt* m_Upsert = nullptr;
    sqlite3_stmt* m_Delete = nullptr;
    sqlite3_stmt* m_DeleteAll = nullptr;
    std::string m_Path;
    PreferenceMap m_Cache;
    StoreDurability m_Durability = StoreDurability::PowerLoss;
    // Keys whose last write failed: the cache has their value (or their absence), the file may not.
    std::unordered_set<std::string, PreferenceKeyHash, std::equal_to<>> m_Unsaved;
    bool m_ClearPending = false;  // a DeleteAll that has not reached the file
    std::string m_Trouble;        // empty while writes work
    bool m_TroubleLogged = false;
};

}  // namespace engine
