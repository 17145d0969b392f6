#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "server/store/Database.h"

namespace backend {

// A refused request: the HTTP status, a short machine-readable code and a message for the client.
struct ApiError : std::runtime_error {
    int status;
    std::string code;
    ApiError(int s, std::string c, const std::string& message)
        : std::runtime_error(message), status(s), code(std::move(c)) {}
};

struct UserDataRecord {
    std::string key;
    std::string value;
    bool isPublic = false;
};

struct Statistic {
    std::string name;
    int value = 0;
};

struct LoginResult {
    std::string accountId;
    std::string sessionToken;
    bool newlyCreated = false;
    std::optional<std::string> displayName;
};

// The accounts, sessions, profiles, statistics and registrations, over one Database. Holds no state
// of its own between calls beyond the store's salt, so any number of instances can share a store.
// Custom identifiers, session tokens and social tokens are kept only as keyed hashes.
class Service {
  public:
    static constexpr int64_t DEFAULT_SESSION_SECONDS = 24 * 3600;

    explicit Service(Database& db, int64_t sessionSeconds = DEFAULT_SESSION_SECONDS);

    /// Creates the schema if missing and reads (or creates) the store's salt.
    void Initialize();

    LoginResult Login(const std::string& titleId, const std::string& customId, bool createAccount);
    /// The account a session token belongs to; ApiError 401 when unknown or expired.
    std::string Authenticate(const std::string& token);
    std::optional<std::string> DisplayName(const std::string& accountId);
    void SetDisplayName(const std::string& accountId, const std::string& name);
    void SetUserData(const std::string& accountId,
                     const std::vector<std::pair<std::string, std::string>>& entries, bool isPublic);
    /// `reader` sees all of its own records and only the public ones of other accounts; ApiError 404
    /// for an unknown account. Empty `keys`: every key.
    std::vector<UserDataRecord> GetUserData(const std::string& reader, const std::string& accountId,
                                            const std::vector<std::string>& keys);
    /// Empty `names`: every statistic of the account.
    std::vector<Statistic> GetStatistics(const std::string& accountId, const std::vector<std::string>& names);
    void SetStatistics(const std::string& accountId, const std::vector<Statistic>& stats);
    void LinkSocial(const std::string& accountId, const std::string& accessToken, bool forceLink);
    void Register(int appId, const std::string& deviceToken);

    Database& database() { return m_Db; }

  private:
    std::string Hash(std::string_view purpose, std::string_view secret) const;

    Database& m_Db;
    int64_t m_SessionSeconds;
    std::string m_Salt;
};

}  // namespace backend
