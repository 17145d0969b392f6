#pragma once
#include <condition_variable>
#include <mutex>
#include <vector>

#include "server/store/Database.h"

typedef struct pg_conn PGconn;

namespace backend {

// PostgreSQL through libpq: a pool of connections, parameters always bound, never spliced.
class PostgresDatabase : public Database {
  public:
    PostgresDatabase(const std::string& url, int connections);
    ~PostgresDatabase() override;
    Rows Query(const std::string& sql, const std::vector<std::string>& params) override;
    void CreateSchema(const std::vector<std::string>& statements) override;
    std::string Kind() const override { return "postgresql"; }

  private:
    PGconn* Acquire();
    void Release(PGconn* c);
    Rows Run(PGconn* c, const std::string& sql, const std::vector<std::string>& params);

    std::string m_Url;
    std::mutex m_Mutex;
    std::condition_variable m_Free;
    std::vector<PGconn*> m_All;
    std::vector<PGconn*> m_Idle;
};

}  // namespace backend
