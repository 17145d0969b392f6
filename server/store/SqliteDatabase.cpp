/*
 * Runs the shared SQL on one file through several SQLite connections. Query sends statements that
 * begin with SELECT to a leased reader and everything else to the single writer under
 * m_WriterMutex; both paths end in Run, which prepares, binds, steps and collects text. m_All owns
 * the handles, while m_Readers and m_Writer only point into it. The connections are opened without
 * SQLite's own mutex, so the lease and the writer lock are what keep each to one thread at a time.
 */
#include "server/store/SqliteDatabase.h"

#include <sqlite3.h>

#include <cctype>

namespace backend {
namespace {

// "$1" -> "?1": SQLite's numbered parameters, so both back-ends run the same SQL text.
std::string ToSqlite(const std::string& sql) {
    std::string out;
    out.reserve(sql.size());
    for (size_t i = 0; i < sql.size(); ++i) {
        // Only the dollar sign changes and the digits follow as they are, so "$12" becomes "?12".
        if (sql[i] == '$' && i + 1 < sql.size() && std::isdigit(static_cast<unsigned char>(sql[i + 1])))
            out += '?';
        else
            out += sql[i];
    }
    return out;
}

void Exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        // Copied first, because the next line frees SQLite's buffer.
        std::string message = err ? err : "sqlite error";
        sqlite3_free(err);
        throw DatabaseError(message);
    }
}

}  // namespace

SqliteDatabase::SqliteDatabase(const std::string& path, int connections) {
    if (connections < 1) connections = 1;
    // One more than asked for: the first is the writer.
    for (int i = 0; i <= connections; ++i) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(path.c_str(), &db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            std::string message = db ? sqlite3_errmsg(db) : "cannot open";
            // SQLite usually hands out a handle even when opening fails, and it must be closed.
            // This one is not in m_All yet, so the loop below would miss it.
            sqlite3_close(db);
            for (sqlite3* d : m_All) sqlite3_close(d);
            throw DatabaseError("cannot open " + path + ": " + message);
        }
        m_All.push_back(db);
        sqlite3_busy_timeout(db, 5000);
        try {
            if (i == 0) Exec(db, "PRAGMA journal_mode=WAL");
            Exec(db, "PRAGMA synchronous=NORMAL");
            Exec(db, "PRAGMA foreign_keys=ON");
        } catch (...) {
            for (sqlite3* d : m_All) sqlite3_close(d);
            throw;
        }
    }
    m_Writer = m_All.front();
    for (size_t i = 1; i < m_All.size(); ++i) m_Readers.Add(m_All[i]);
}

SqliteDatabase::~SqliteDatabase() {
    for (sqlite3* db : m_All) sqlite3_close(db);
}

Rows SqliteDatabase::Query(const std::string& sql, const std::vector<std::string>& params) {
    // The match is exact: lower case, a leading space or a WITH clause goes to the writer, which
    // still returns rows but takes its turn.
    if (sql.rfind("SELECT", 0) != 0) {
        std::lock_guard lock(m_WriterMutex);
        return Run(m_Writer, sql, params);
    }
    ConnectionPool<sqlite3>::Lease reader(m_Readers);
    return Run(reader.get(), sql, params);
}

Rows SqliteDatabase::Run(sqlite3* db, const std::string& sql, const std::vector<std::string>& params) {
    std::string text = ToSqlite(sql);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, text.c_str(), static_cast<int>(text.size()), &stmt, nullptr) != SQLITE_OK)
        throw DatabaseError(sqlite3_errmsg(db));
    struct Finalize {
        sqlite3_stmt* s;
        ~Finalize() { sqlite3_finalize(s); }
    } finalize{stmt};
    for (size_t i = 0; i < params.size(); ++i)
        sqlite3_bind_text(stmt, static_cast<int>(i + 1), params[i].data(), static_cast<int>(params[i].size()),
                          SQLITE_TRANSIENT);
    Rows rows;
    for (;;) {
        int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) throw DatabaseError(sqlite3_errmsg(db));
        Row row;
        int n = sqlite3_column_count(stmt);
        for (int c = 0; c < n; ++c) {
            if (sqlite3_column_type(stmt, c) == SQLITE_NULL) {
                row.emplace_back();
            } else {
                auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                // The byte count is asked for after column_text, whose conversion to text can
                // change it.
                row.emplace_back(std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt, c))));
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void SqliteDatabase::CreateSchema(const std::vector<std::string>& statements) {
    // Held for the whole transaction. The statements go through Exec, because Query would lock
    // this non-recursive mutex again.
    std::lock_guard lock(m_WriterMutex);
    sqlite3* db = m_Writer;
    // One write transaction: another process opening the same file waits on the busy timeout.
    Exec(db, "BEGIN IMMEDIATE");
    try {
        for (const std::string& s : statements) Exec(db, s.c_str());
        Exec(db, "COMMIT");
    } catch (...) {
        // The plain call ignores its own failure, so the first error is the one rethrown.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

}  // namespace backend
