#include "engine/store/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Stored next to each value so a key read as another type gives the default, as in memory.
enum ValueType { kInt = 0, kFloat = 1, kString = 2 };

enum class OpenStatus { Ok, Unusable, Busy };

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

std::string Describe(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return text + " (code " + std::to_string(rc) + ")";
}

OpenAttempt Fail(OpenAttempt a, int rc, std::string why) {
    a.status = IsBusy(rc) ? OpenStatus::Busy : OpenStatus::Unusable;
    a.why = std::move(why);
    if (a.db) sqlite3_close_v2(a.db);
    a.db = nullptr;
    a.values.clear();
    return a;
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

OpenAttempt TryOpen(const std::string& path, StoreDurability durability) {
    OpenAttempt a;
    int rc = sqlite3_open_v2(path.c_str(), &a.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Fail(std::move(a), rc, Describe(a.db, rc));
    sqlite3_extended_result_codes(a.db, 1);
    // Another copy of the game may hold the write lock for a moment.
    sqlite3_busy_timeout(a.db, 1000);

    // journal_mode is the first statement that reads the file: a file that is not a database
    // fails here.
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(a.db, "PRAGMA journal_mode=WAL", -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        bool wal = rc == SQLITE_ROW &&
                   std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "wal";
        sqlite3_finalize(st);
        if (rc == SQLITE_ROW && !wal) return Fail(std::move(a), SQLITE_ERROR, "write-ahead log unavailable");
        if (rc == SQLITE_ROW) rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK) return Fail(std::move(a), rc, Describe(a.db, rc));

    // In WAL mode FULL syncs the log at every commit; NORMAL leaves it to the OS until a
    // checkpoint, which a killed process cannot lose but a power cut can.
    const char* sync =
        durability == StoreDurability::PowerLoss ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
    rc = sqlite3_exec(a.db, sync, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(std::move(a), rc, Describe(a.db, rc));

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

    rc = sqlite3_exec(a.db,
                      "CREATE TABLE IF NOT EXISTS prefs("
                      "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(std::move(a), rc, Describe(a.db, rc));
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
    OpenAttempt a = TryOpen(path, durability);
    if (a.status == OpenStatus::Busy) {
        Log::Error("Preference store " + path + " is locked by another process: " + a.why);
        return nullptr;
    }
    if (a.status == OpenStatus::Unusable) {
        std::error_code ec;
        if (!fs::exists(path, ec)) {
            Log::Error("Preference store " + path + " cannot be created: " + a.why);
            return nullptr;
        }
        std::string aside;
        if (!MoveAside(path, aside)) {
            Log::Error("Preference store " + path + " is unreadable (" + a.why +
                       ") and cannot be moved aside");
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
    if (!store->Prepare()) return nullptr;
    return store;
}

SqlitePreferenceStore::SqlitePreferenceStore(sqlite3* db, std::string path, PreferenceMap values)
    : m_Db(db), m_Path(std::move(path)), m_Cache(std::move(values)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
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

// A write that fails (disk full, I/O error) is logged; the value stays in the cache so this run
// goes on with it.
bool SqlitePreferenceStore::Run(sqlite3_stmt* statement, std::string_view what, std::string_view key) {
    int rc = sqlite3_step(statement);
    bool ok = rc == SQLITE_DONE;
    if (!ok)
        Log::Error("Preference store " + m_Path + ": could not " + std::string(what) + " \"" +
                   std::string(key) + "\": " + Describe(m_Db, rc));
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return ok;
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

    BindText(m_Upsert, 1, key);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(m_Upsert, 2, kInt);
        sqlite3_bind_int(m_Upsert, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(m_Upsert, 2, kFloat);
        sqlite3_bind_double(m_Upsert, 3, static_cast<double>(*f));
    } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_int(m_Upsert, 2, kString);
        BindText(m_Upsert, 3, s);
    }
    if (Run(m_Upsert, "save", key)) {
        if (!m_Unsaved.empty()) {
            if (auto u = m_Unsaved.find(key); u != m_Unsaved.end()) m_Unsaved.erase(u);
        }
    } else {
        m_Unsaved.emplace(key);
    }

    if (it != m_Cache.end())
        it->second = std::move(value);
    else
        m_Cache.emplace(std::string(key), std::move(value));
}

void SqlitePreferenceStore::Erase(std::string_view key) {
    auto it = m_Cache.find(key);
    if (it == m_Cache.end()) return;
    BindText(m_Delete, 1, key);
    if (Run(m_Delete, "delete", key)) {
        if (auto u = m_Unsaved.find(key); u != m_Unsaved.end()) m_Unsaved.erase(u);
    }
    m_Cache.erase(it);
}

void SqlitePreferenceStore::Clear() {
    if (Run(m_DeleteAll, "delete", "every key")) m_Unsaved.clear();
    m_Cache.clear();
}

}  // namespace engine
