#pragma once
#include <mutex>
#include <vector>

#include "server/store/ConnectionPool.h"
#include "server/store/Database.h"

struct sqlite3;

namespace backend {

// SQLite in WAL mode: one file, readers in parallel on a pool of connections, writers in turn on one
// connection of their own. Taking turns here rather than in SQLite's busy handler (which sleeps in
// growing steps) keeps a crowd of writers fast; other processes on the file still meet the handler.
class SqliteDatabase : public Database {
  public:
    SqliteDatabase(const std::string& path, int connections);
    ~SqliteDatabase() override;
    Rows Query(const std::string& sql, const std::vector<std::string>& params) override;
    void CreateSchema(const std::vector<std::string>& statements) override;
    std::string Kind() const override { return "sqlite"; }

  private:
    static Rows Run(sqlite3* db, const std::string& sql, const std::vector<std::string>& params);

    std::vector<sqlite3*> m_All;
    ConnectionPool<sqlite3> m_Readers;
    sqlite3* m_Writer = nullptr;
    std::mutex m_WriterMutex;
};

}  // namespace backend
