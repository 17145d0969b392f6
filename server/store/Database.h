#pragma once
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace backend {

// One row of a reply: each column as text, or none for NULL.
using Row = std::vector<std::optional<std::string>>;
using Rows = std::vector<Row>;

// A query that failed: the server answers 500 and logs the database's message (never parameters).
struct DatabaseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The store under the API: SQL with numbered parameters ($1, $2, ...) passed as text, results as
// text. Both back-ends speak the same SQL; each keeps a pool of connections so the HTTP workers
// query in parallel. Thread-safe.
class Database {
  public:
    virtual ~Database() = default;
    virtual Rows Query(const std::string& sql, const std::vector<std::string>& params = {}) = 0;
    /// Runs the statements as one transaction, one instance at a time across a shared store.
    virtual void CreateSchema(const std::vector<std::string>& statements) = 0;
    virtual std::string Kind() const = 0;
};

// "sqlite:PATH" or "postgresql://..." (also "postgres://..."); throws DatabaseError when the store
// cannot be opened or the address names neither.
std::unique_ptr<Database> OpenDatabase(const std::string& url, int connections);

}  // namespace backend
