#pragma once
#include <condition_variable>
#include <mutex>
#include <vector>

#include "server/store/Database.h"

struct sqlite3;

namespace backend {

// SQLite in WAL mode: one file, several connections (readers in parallel, writers in turn).
class SqliteDatabase : public Database {
  public:
    SqliteDatabase(const std::string& path, int connections);
    ~SqliteDatabase() override;
    Rows Query(const std::string& sql, const std::vector<std::string>& params) override;
    void CreateSchema(const std::vector<std::string>& statements) override;
    std::string Kind() const override { return "sqlite"; }

  private:
    sqlite3* Acquire();
    void Release(sqlite3* db);

    std::mutex m_Mutex;
    std::condition_variable m_Free;
    std::vector<sqlite3*> m_All;
    std::vector<sqlite3*> m_Idle;
};

}  // namespace backend
