#include "engine/store/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Stored next to each value so a key read as another type gives the default, as in memory.
enum ValueType { kInt = 0, kFloat = 1, kString = 2 };

// Corrupt: the file is not a sound database and is moved aside. Trouble: the file may be fine but
// cannot be used as it should right now (full disk, I/O error, read-only, locked): it is kept.
enum class OpenStatus { Ok, Corrupt, Trouble, Busy };

// Shared is the normal way. Exclusive keeps the write-ahead index in memory, so a disk that cannot
// grow the -shm file can still be read and, once space returns, written. ReadOnly reads a file
// that cannot be written at all (read-only folder).
enum class OpenKind { Shared, Exclusive, ReadOnly };

struct OpenAttempt {
    OpenStatus status = OpenStatus::Ok;
    sqlite3* db = nullptr;
    PreferenceMap values;
    std::string why;
};

bool IsBusy(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool IsCorrupt(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string Describe(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return text + " (code " + std::to_string(rc) + ")";
}

OpenAttempt Fail(OpenAttempt a, int rc, std::string why) {
    a.status = IsCorrupt(rc) ? OpenStatus::Corrupt : IsBusy(rc) ? OpenStatus::Busy : OpenStatus::Trouble;
    a.why = std::move(why);
    if (a.db) sqlite3_close_v2(a.db);
    a.db = nullptr;
    a.values.clear();
    return a;
}

// A file: URI for the path, so that '?' and '#' in a folder name stay part of it.
std::string FileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static const char* HEX = "0123456789abcdef";
            uri += '%';
            uri += HEX[(static_cast<unsigned char>(c) >> 4) & 15];
            uri += HEX[static_cast<unsigned char>(c) & 15];
        } else {
            uri += c;
        }
    }
    return uri + query;
}

// Reads every row into the cache. A row of an unknown type is skipped, not fatal: the rest of
// the player's progress is still good.
int LoadRows(sqlite3* db, PreferenceMap& out, const std::string& path) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const char* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(st, 0)));
        int type = sqlite3_column_int(st, 1);
        int storage = sqlite3_column_type(st, 2);
        if (type == kInt && storage == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(st, 2);
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                out.emplace(std::move(key), PreferenceValue(static_cast<int>(v)));
                continue;
            }
        } else if (type == kFloat && (storage == SQLITE_FLOAT || storage == SQLITE_NULL)) {
            // SQLite stores NaN as NULL.
            float v = storage == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                             : static_cast<float>(sqlite3_column_double(st, 2));
            out.emplace(std::move(key), PreferenceValue(v));
            continue;
        } else if (type == kString && storage == SQLITE_TEXT) {
            const char* s = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
            out.emplace(std::move(key), PreferenceValue(std::string(
                                            s ? s : "", static_cast<size_t>(sqlite3_column_bytes(st, 2)))));
            continue;
        }
        Log::Warning("Preference store " + path + ": skipped key \"" + key + "\" with an unreadable value");
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

OpenAttempt TryOpen(const std::string& path, StoreDurability durability, OpenKind kind = OpenKind::Shared) {
    OpenAttempt a;
    int rc = SQLITE_OK;
    if (kind == OpenKind::ReadOnly) {
        // With no log beside it the file alone is the whole store, and reading it as immutable
        // needs no lock file; a log with content needs a real read-only open.
        std::error_code ec;
        const bool log = fs::exists(path + "-wal", ec) && fs::file_size(path + "-wal", ec) > 0;
        rc = sqlite3_open_v2(FileUri(path, log ? "?mode=ro" : "?immutable=1").c_str(), &a.db,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    } else {
        rc = sqlite3_open_v2(path.c_str(), &a.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    }
    if (rc != SQLITE_OK) return Fail(std::move(a), rc, Describe(a.db, rc));
    sqlite3_extended_result_codes(a.db, 1);
    // Another copy of the game may hold the write lock for a moment.
    sqlite3_busy_timeout(a.db, 1000);

    sqlite3_stmt* st = nullptr;
    if (kind == OpenKind::Exclusive) {
        rc = sqlite3_exec(a.db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return Fail(std::move(a), rc, Describe(a.db, rc));
    }
    if (kind != OpenKind::ReadOnly) {
        // journal_mode is the first statement that reads the file: a file that is not a database
        // fails here.
        rc = sqlite3_prepare_v2(a.db, "PRAGMA journal_mode=WAL", -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(st);
            bool wal = rc == SQLITE_ROW &&
                       std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "wal";
            sqlite3_finalize(st);
            // A file that cannot be written keeps its old journal mode: trouble, not damage.
            if (rc == SQLITE_ROW && !wal)
                return Fail(std::move(a),
                            sqlite3_db_readonly(a.db, "main") == 1 ? SQLITE_READONLY : SQLITE_ERROR,
                            sqlite3_db_readonly(a.db, "main") == 1 ? "the file is read-only"
                                                                   : "write-ahead log unavailable");
            if (rc == SQLITE_ROW) rc = SQLITE_OK;
        }
        if (rc != SQLITE_OK) return Fail(std::move(a), rc, Describe(a.db, rc));
        if (sqlite3_db_readonly(a.db, "main") == 1)
            return Fail(std::move(a), SQLITE_READONLY, "the file is read-only");

        // In WAL mode FULL syncs the log at every commit; NORMAL leaves it to the OS until a
        // checkpoint, which a killed process cannot lose but a power cut can.
        const char* sync = durability == StoreDurability::PowerLoss ? "PRAGMA synchronous=FULL"
                                                                    : "PRAGMA synchronous=NORMAL";
        rc = sqlite3_exec(a.db, sync, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return Fail(std::move(a), rc, Describe(a.db, rc));
    }

    std::string integrity;
    rc = sqlite3_prepare_v2(a.db, "PRAGMA integrity_check", -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            integrity = t ? t : "";
            rc = SQLITE_OK;
        }
        sqlite3_finalize(st);
    }
    if (rc != SQLITE_OK) return Fail(std::move(a), rc, Describe(a.db, rc));
    if (integrity != "ok") return Fail(std::move(a), SQLITE_CORRUPT, "integrity check: " + integrity);

    if (kind != OpenKind::ReadOnly) {
        rc = sqlite3_exec(a.db,
                          "CREATE TABLE IF NOT EXISTS prefs("
                          "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID",
                          nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return Fail(std::move(a), rc, Describe(a.db, rc));
    }
    rc = LoadRows(a.db, a.values, path);
    if (rc != SQLITE_OK) return Fail(std::move(a), rc, Describe(a.db, rc));
    return a;
}

// An empty view may have no data pointer, which SQLite would bind as NULL rather than "".
void BindText(sqlite3_stmt* st, int index, std::string_view text) {
    sqlite3_bind_text(st, index, text.data() ? text.data() : "", static_cast<int>(text.size()),
                      SQLITE_STATIC);
}

bool RenameIfPresent(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (!fs::exists(from, ec)) return true;
    fs::rename(from, to, ec);
    return !ec;
}

// Keeps the unreadable file (and its log) for inspection under the first free ".corrupt-<n>".
bool MoveAside(const std::string& path, std::string& aside) {
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        aside = path + ".corrupt-" + std::to_string(n);
        if (fs::exists(aside, ec) || fs::exists(aside + "-wal", ec)) continue;
        if (!RenameIfPresent(path, aside)) return false;
        RenameIfPresent(path + "-wal", aside + "-wal");
        RenameIfPresent(path + "-shm", aside + "-shm");
        return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path,
                                                                   StoreDurability durability) {
    std::error_code ec;
    const bool existed = fs::exists(path, ec);
    OpenAttempt a = TryOpen(path, durability);
    std::string trouble;
    // Trouble that passes never costs the player the file: read it another way and keep it.
    if (a.status == OpenStatus::Trouble && existed) {
        const std::string first = a.why;
        for (OpenKind kind : {OpenKind::Exclusive, OpenKind::ReadOnly}) {
            a = TryOpen(path, durability, kind);
            if (a.status != OpenStatus::Trouble) break;
        }
        if (a.status == OpenStatus::Ok) {
            trouble = first;
            Log::Error("Preference store " + path + " cannot be written (" + first +
                       "): the file is kept, this session runs on the values read and saves when it can");
        } else if (a.status == OpenStatus::Trouble) {
            Log::Error("Preference store " + path + " cannot be read (" + first +
                       "): the file is kept untouched");
            return nullptr;
        }
    }
    if (a.status == OpenStatus::Busy) {
        Log::Error("Preference store " + path + " is locked by another process: " + a.why);
        return nullptr;
    }
    if (a.status == OpenStatus::Trouble) {
        Log::Error("Preference store " + path + " cannot be created: " + a.why);
        return nullptr;
    }
    if (a.status == OpenStatus::Corrupt) {
        std::string aside;
        if (!MoveAside(path, aside)) {
            Log::Error("Preference store " + path + " is damaged (" + a.why + ") and cannot be moved aside");
            return nullptr;
        }
        Log::Error("Preference store " + path + " is unreadable (" + a.why + "): moved to " + aside +
                   ", starting a fresh store");
        a = TryOpen(path, durability);
        if (a.status != OpenStatus::Ok) {
            Log::Error("Preference store " + path + " cannot be created: " + a.why);
            return nullptr;
        }
    }
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(a.db, path, std::move(a.values)));
    store->m_Durability = durability;
    store->m_Trouble = std::move(trouble);
    store->m_TroubleLogged = !store->m_Trouble.empty();
    if (!store->Prepare()) return nullptr;
    return store;
}

SqlitePreferenceStore::SqlitePreferenceStore(sqlite3* db, std::string path, PreferenceMap values)
    : m_Db(db), m_Path(std::move(path)), m_Cache(std::move(values)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    // What could not be written during the session gets a last chance.
    if (!Flush() && (!m_Unsaved.empty() || m_ClearPending))
        Log::Error("Preference store " + m_Path + ": " + std::to_string(m_Unsaved.size()) +
                   " values could not be saved at close: " + m_Trouble);
    sqlite3_finalize(m_Upsert);
    sqlite3_finalize(m_Delete);
    sqlite3_finalize(m_DeleteAll);
    sqlite3_close_v2(m_Db);
}

bool SqlitePreferenceStore::Prepare() {
    const unsigned flags = SQLITE_PREPARE_PERSISTENT;
    int rc = sqlite3_prepare_v3(m_Db,
                                "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                                "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                                -1, flags, &m_Upsert, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(m_Db, "DELETE FROM prefs WHERE key = ?1", -1, flags, &m_Delete, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(m_Db, "DELETE FROM prefs", -1, flags, &m_DeleteAll, nullptr);
    if (rc != SQLITE_OK) {
        Log::Error("Preference store " + m_Path + " cannot prepare its statements: " + Describe(m_Db, rc));
        return false;
    }
    return true;
}

// A write that fails (disk full, I/O error) is logged once for the whole spell of trouble; the
// value stays in the cache so this run goes on with it, and the key is written again later.
bool SqlitePreferenceStore::Run(sqlite3_stmt* statement, std::string_view what, std::string_view key) {
    int rc = sqlite3_step(statement);
    bool ok = rc == SQLITE_DONE;
    if (!ok) {
        m_Trouble = Describe(m_Db, rc);
        if (!m_TroubleLogged)
            Log::Error("Preference store " + m_Path + ": could not " + std::string(what) + " \"" +
                       std::string(key) + "\": " + m_Trouble +
                       "; kept in memory and written again when the store can be written");
        m_TroubleLogged = true;
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return ok;
}

bool SqlitePreferenceStore::Write(std::string_view key) {
    auto it = m_Cache.find(key);
    sqlite3_stmt* st = it == m_Cache.end() ? m_Delete : m_Upsert;
    BindText(st, 1, key);
    if (it != m_Cache.end()) {
        const PreferenceValue& value = it->second;
        if (const int* i = std::get_if<int>(&value)) {
            sqlite3_bind_int(st, 2, kInt);
            sqlite3_bind_int(st, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            sqlite3_bind_int(st, 2, kFloat);
            sqlite3_bind_double(st, 3, static_cast<double>(*f));
        } else {
            sqlite3_bind_int(st, 2, kString);
            BindText(st, 3, std::get<std::string>(value));
        }
    }
    bool ok = Run(st, it == m_Cache.end() ? "delete" : "save", key);
    if (ok) {
        if (auto u = m_Unsaved.find(key); u != m_Unsaved.end()) m_Unsaved.erase(u);
    } else {
        m_Unsaved.emplace(key);
    }
    return ok;
}

bool SqlitePreferenceStore::Reconnect() {
    if (sqlite3_db_readonly(m_Db, "main") != 1) return true;
    for (OpenKind kind : {OpenKind::Shared, OpenKind::Exclusive}) {
        OpenAttempt a = TryOpen(m_Path, m_Durability, kind);
        if (a.status != OpenStatus::Ok) continue;
        // The file holds what was read at open; this session's cache and unsaved keys stay as
        // they are and go to the new connection.
        sqlite3_finalize(m_Upsert);
        sqlite3_finalize(m_Delete);
        sqlite3_finalize(m_DeleteAll);
        m_Upsert = m_Delete = m_DeleteAll = nullptr;
        sqlite3_close_v2(m_Db);
        m_Db = a.db;
        return Prepare();
    }
    return false;
}

bool SqlitePreferenceStore::Flush() {
    if (m_Unsaved.empty() && !m_ClearPending && m_Trouble.empty()) return true;
    if (!Reconnect()) return false;
    if (m_ClearPending) {
        if (!Run(m_DeleteAll, "delete", "every key")) return false;
        m_ClearPending = false;
        // Everything still in the cache was set after the clear.
        for (const auto& [key, value] : m_Cache) m_Unsaved.emplace(key);
    }
    std::vector<std::string> keys(m_Unsaved.begin(), m_Unsaved.end());
    for (const auto& key : keys)
        if (!Write(key)) return false;
    if (m_TroubleLogged) Log::Info("Preference store " + m_Path + ": writing again, every value is saved");
    m_Trouble.clear();
    m_TroubleLogged = false;
    return true;
}

const PreferenceValue* SqlitePreferenceStore::Find(std::string_view key) const {
    auto it = m_Cache.find(key);
    return it == m_Cache.end() ? nullptr : &it->second;
}

void SqlitePreferenceStore::Put(std::string_view key, PreferenceValue value) {
    auto it = m_Cache.find(key);
    // Writing the value it already holds would only cost a disk flush (unless it never reached
    // the file).
    if (it != m_Cache.end() && it->second.index() == value.index() && !m_Unsaved.contains(key)) {
        bool same = std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                const V& old = std::get<V>(it->second);
                if constexpr (std::is_same_v<V, float>)
                    return old == v || (std::isnan(old) && std::isnan(v));
                else
                    return old == v;
            },
            value);
        if (same) return;
    }

    if (it != m_Cache.end())
        it->second = std::move(value);
    else
        m_Cache.emplace(std::string(key), std::move(value));
    WriteThrough(key);
}

// One write, and after a write that works everything that failed before (a retry of the file's
// trouble costs nothing while it is fine).
void SqlitePreferenceStore::WriteThrough(std::string_view key) {
    if (!m_Trouble.empty() && !Reconnect()) {
        m_Unsaved.emplace(key);
        return;
    }
    if (m_ClearPending) {
        m_Unsaved.emplace(key);
        Flush();
        return;
    }
    if (Write(key) && (!m_Unsaved.empty() || !m_Trouble.empty())) Flush();
}

void SqlitePreferenceStore::Erase(std::string_view key) {
    auto it = m_Cache.find(key);
    if (it == m_Cache.end()) return;
    m_Cache.erase(it);
    WriteThrough(key);
}

void SqlitePreferenceStore::Clear() {
    m_Cache.clear();
    m_Unsaved.clear();
    m_ClearPending = true;
    Flush();
}

}  // namespace engine
