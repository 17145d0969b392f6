/*
 * Runs SQL over a fixed set of libpq connections opened up front. m_All owns them for the object's
 * lifetime and m_Pool lends them out, so a query holds one connection exclusively until its lease
 * ends. Both Query and CreateSchema go through Run, which turns a failed result into DatabaseError
 * and a good one into rows of text. CreateSchema keeps one lease throughout, since a transaction
 * belongs to a single connection.
 */
#include "server/store/PostgresDatabase.h"

#include <libpq-fe.h>

namespace backend {
namespace {

std::string Message(PGconn* c) {
    std::string m = PQerrorMessage(c);
    while (!m.empty() && (m.back() == '\n' || m.back() == ' ')) m.pop_back();
    return m;
}

}  // namespace

PostgresDatabase::PostgresDatabase(const std::string& url, int connections) : m_Url(url) {
    if (connections < 1) connections = 1;
    for (int i = 0; i < connections; ++i) {
        PGconn* c = PQconnectdb(url.c_str());
        if (PQstatus(c) != CONNECTION_OK) {
            std::string message = Message(c);
            PQfinish(c);
            // A throwing constructor gets no destructor call, so the connections opened so far are
            // closed by hand.
            for (PGconn* d : m_All) PQfinish(d);
            throw DatabaseError("cannot connect to PostgreSQL: " + message);
        }
        // The server's notices ("relation already exists, skipping") are not worth a log line.
        PQsetNoticeProcessor(
            c, [](void*, const char*) {}, nullptr);
        m_All.push_back(c);
    }
    for (PGconn* c : m_All) m_Pool.Add(c);
}

PostgresDatabase::~PostgresDatabase() {
    for (PGconn* c : m_All) PQfinish(c);
}

Rows PostgresDatabase::Run(PGconn* c, const std::string& sql, const std::vector<std::string>& params) {
    std::vector<const char*> values;
    values.reserve(params.size());
    // These pointers borrow from params, which outlives the call. libpq reads text parameters up
    // to the first NUL.
    for (const auto& p : params) values.push_back(p.c_str());
    PGresult* res = PQexecParams(c, sql.c_str(), static_cast<int>(params.size()), nullptr, values.data(),
                                 nullptr, nullptr, 0);
    // Frees the result on each way out, including the throw below.
    struct Clear {
        PGresult* r;
        ~Clear() { PQclear(r); }
    } clear{res};
    ExecStatusType status = PQresultStatus(res);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        // Copied before PQreset, which replaces the connection's error text.
        std::string message = Message(c);
        // A dropped connection is reopened for the next query; this one fails.
        if (PQstatus(c) != CONNECTION_OK) PQreset(c);
        throw DatabaseError(message);
    }
    Rows rows;
    int n = PQntuples(res), cols = PQnfields(res);
    rows.reserve(static_cast<size_t>(n));
    for (int r = 0; r < n; ++r) {
        Row row;
        row.reserve(static_cast<size_t>(cols));
        for (int col = 0; col < cols; ++col) {
            // PQgetvalue gives an empty string for NULL as well, so only this test keeps the two
            // apart.
            if (PQgetisnull(res, r, col))
                row.emplace_back();
            else
                row.emplace_back(
                    std::string(PQgetvalue(res, r, col), static_cast<size_t>(PQgetlength(res, r, col))));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

Rows PostgresDatabase::Query(const std::string& sql, const std::vector<std::string>& params) {
    ConnectionPool<PGconn>::Lease c(m_Pool);
    return Run(c.get(), sql, params);
}

void PostgresDatabase::CreateSchema(const std::vector<std::string>& statements) {
    ConnectionPool<PGconn>::Lease lease(m_Pool);
    PGconn* c = lease.get();
    // Instances starting together over one database take turns creating the schema.
    Run(c, "BEGIN", {});
    try {
        // The lock lasts until the transaction ends, so COMMIT or ROLLBACK releases it.
        Run(c, "SELECT pg_advisory_xact_lock(7147001)", {});
        for (const std::string& s : statements) Run(c, s, {});
        Run(c, "COMMIT", {});
    } catch (...) {
        // Called directly rather than through Run, so a failing rollback can't replace the
        // exception being rethrown.
        PGresult* r = PQexec(c, "ROLLBACK");
        PQclear(r);
        throw;
    }
}

}  // namespace backend
