/*
 * Picks the store's implementation from the address prefix and returns it already connected, as
 * both constructors open their connections.
 */
#include "server/store/Database.h"

#include "server/store/PostgresDatabase.h"
#include "server/store/SqliteDatabase.h"

namespace backend {

std::unique_ptr<Database> OpenDatabase(const std::string& url, int connections) {
    if (url.rfind("sqlite:", 0) == 0) {
        std::string path = url.substr(7);
        if (path.empty()) throw DatabaseError("sqlite: needs a file path");
        return std::make_unique<SqliteDatabase>(path, connections);
    }
    // Unlike the SQLite path, the address is passed on whole, because libpq parses the URL itself.
    if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0)
        return std::make_unique<PostgresDatabase>(url, connections);
    throw DatabaseError("unknown database address (expected sqlite:PATH or postgresql://...)");
}

}  // namespace backend
