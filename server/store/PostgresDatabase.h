#pragma once
#include <vector>

#include "server/store/ConnectionPool.h"
#include "server/store/Database.h"

typedef struct pg_conn PGconn;  // as libpq declares it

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
    Rows Run(PGconn* c, const std::string& sql, const std::vector<std::string>& params);

    std::string m_Url;
    std::vector<PGconn*> m_All;
    ConnectionPool<PGconn> m_Pool;
};

}  // namespace backend
