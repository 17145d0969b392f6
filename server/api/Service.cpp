/*
 * Carries out the backend's account operations as SQL over one Database. Initialize must run
 * first, because it creates the tables and loads the salt that Login and LinkSocial hash with.
 * Login hands out a session token and Authenticate turns it back into an account id; the methods
 * that take an account id rely on the caller for that step and do not look at sessions themselves.
 * Custom ids, social tokens and session tokens reach the tables only as hashes.
 */
#include "server/api/Service.h"

#include <cctype>
#include <chrono>

#include "server/api/Crypto.h"

namespace backend {
namespace {

// Whole seconds, the unit of every time column below and of the session length added to it.
int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Run at every start, hence IF NOT EXISTS; a column changed here does not alter a table that
// already exists. The accounts table precedes those that reference it. In social_links the primary
// key allows one account per link, and UNIQUE allows one link per account.
const std::vector<std::string> SCHEMA = {
    "CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS accounts (id TEXT PRIMARY KEY, title_id TEXT NOT NULL, id_hash TEXT NOT NULL "
    "UNIQUE, "
    "display_name TEXT, created_at BIGINT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS sessions (token_hash TEXT PRIMARY KEY, account_id TEXT NOT NULL REFERENCES "
    "accounts(id), expires_at BIGINT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS sessions_account ON sessions (account_id)",
    "CREATE TABLE IF NOT EXISTS user_data (account_id TEXT NOT NULL REFERENCES accounts(id), key TEXT NOT "
    "NULL, "
    "value TEXT NOT NULL, is_public INTEGER NOT NULL, updated_at BIGINT NOT NULL, PRIMARY KEY (account_id, "
    "key))",
    "CREATE TABLE IF NOT EXISTS statistics (account_id TEXT NOT NULL REFERENCES accounts(id), name TEXT NOT "
    "NULL, "
    "value BIGINT NOT NULL, updated_at BIGINT NOT NULL, PRIMARY KEY (account_id, name))",
    "CREATE TABLE IF NOT EXISTS social_links (link_hash TEXT PRIMARY KEY, account_id TEXT NOT NULL UNIQUE "
    "REFERENCES accounts(id), linked_at BIGINT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS registrations (app_id BIGINT NOT NULL, device_token TEXT NOT NULL, first_at "
    "BIGINT "
    "NOT NULL, last_at BIGINT NOT NULL, count BIGINT NOT NULL, PRIMARY KEY (app_id, device_token))",
};

std::string Join(const std::vector<std::string>& items, const char* sep) {
    std::string out;
    for (const auto& s : items) {
        // Testing the output instead of an index works because the placeholders joined here are
        // not empty; leading empty items would lose their separator.
        if (!out.empty()) out += sep;
        out += s;
    }
    return out;
}

// "$first, $first+1, ..." for an IN list of n parameters.
std::string Placeholders(size_t first, size_t n) {
    std::vector<std::string> p;
    // Placeholders(2, 3) gives "$2, $3, $4", $1 being the account id in both callers. For n = 0
    // the list is empty, which is no valid IN list, so the callers leave the clause out.
    for (size_t i = 0; i < n; ++i) p.push_back("$" + std::to_string(first + i));
    return Join(p, ", ");
}

std::string Upper(std::string s) {
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

Service::Service(Database& db, int64_t sessionSeconds) : m_Db(db), m_SessionSeconds(sessionSeconds) {}

void Service::Initialize() {
    std::vector<std::string> statements = SCHEMA;
    // The salt is made once per store and shared by every instance over it.
    statements.push_back("INSERT INTO meta (key, value) VALUES ('id_salt', '" + crypto::RandomHex(32) +
                         "') ON CONFLICT (key) DO NOTHING");
    m_Db.CreateSchema(statements);
    // Read back instead of kept from above: on an existing store the INSERT does nothing and the
    // older salt stays in force. Hashing with a new one would make every stored id_hash impossible
    // to find.
    Rows rows = m_Db.Query("SELECT value FROM meta WHERE key = 'id_salt'");
    if (rows.empty() || !rows[0][0]) throw DatabaseError("the store has no salt");
    m_Salt = *rows[0][0];
}

std::string Service::Hash(std::string_view purpose, std::string_view secret) const {
    std::string message(purpose);
    // The newline marks where the purpose ends: title "A" with id "BC" and title "AB" with id "C"
    // give different messages.
    message += '\n';
    message += secret;
    return crypto::HmacSha256Hex(m_Salt, message);
}

LoginResult Service::Login(const std::string& titleId, const std::string& customId, bool createAccount) {
    LoginResult result;
    // The title is part of the hash, so one custom id used in two titles leads to two accounts.
    std::string idHash = Hash("custom:" + titleId, customId);
    Rows rows = m_Db.Query("SELECT id, display_name FROM accounts WHERE id_hash = $1", {idHash});
    if (rows.empty()) {
        if (!createAccount) throw ApiError(404, "account_not_found", "no account for this identifier");
        std::string id = Upper(crypto::RandomHex(8));
        // RETURNING tells the outcomes apart: one row when this statement created the account,
        // none when the id_hash was taken since the SELECT.
        Rows made = m_Db.Query(
            "INSERT INTO accounts (id, title_id, id_hash, created_at) VALUES ($1, $2, $3, $4) "
            "ON CONFLICT (id_hash) DO NOTHING RETURNING id",
            {id, titleId, idHash, std::to_string(Now())});
        if (!made.empty()) {
            result.newlyCreated = true;
            result.accountId = id;
        } else {
            // Another request created it in the meantime.
            rows = m_Db.Query("SELECT id, display_name FROM accounts WHERE id_hash = $1", {idHash});
            if (rows.empty()) throw DatabaseError("account vanished during login");
        }
    }
    // Still empty after a creation, where the id is already set and there is no display name yet.
    if (!rows.empty()) {
        result.accountId = *rows[0][0];
        result.displayName = rows[0][1];
    }
    int64_t now = Now();
    // Removes only this account's expired sessions; live ones stay, so several devices can be
    // logged in at once.
    m_Db.Query("DELETE FROM sessions WHERE account_id = $1 AND expires_at < $2",
               {result.accountId, std::to_string(now)});
    // The plain token exists only in the result. The table gets its SHA-256, which Authenticate
    // recomputes to find the row.
    result.sessionToken = crypto::RandomHex(32);
    m_Db.Query(
        "INSERT INTO sessions (token_hash, account_id, expires_at) VALUES ($1, $2, $3)",
        {crypto::Sha256Hex(result.sessionToken), result.accountId, std::to_string(now + m_SessionSeconds)});
    return result;
}

std::string Service::Authenticate(const std::string& token) {
    if (token.empty()) throw ApiError(401, "unauthorized", "missing session token");
    // The expiry second itself still counts: a login at 1000 with a length of 3600 works up to
    // 4600 and is refused at 4601. The clean-up in Login uses the matching "<".
    Rows rows = m_Db.Query("SELECT account_id FROM sessions WHERE token_hash = $1 AND expires_at >= $2",
                           {crypto::Sha256Hex(token), std::to_string(Now())});
    if (rows.empty() || !rows[0][0]) throw ApiError(401, "unauthorized", "unknown or expired session token");
    return *rows[0][0];
}

std::optional<std::string> Service::DisplayName(const std::string& accountId) {
    Rows rows = m_Db.Query("SELECT display_name FROM accounts WHERE id = $1", {accountId});
    // No row means no account, whereas a row with a NULL name is an account not yet named and
    // returns an empty optional.
    if (rows.empty()) throw ApiError(404, "account_not_found", "no such account");
    return rows[0][0];
}

void Service::SetDisplayName(const std::string& accountId, const std::string& name) {
    m_Db.Query("UPDATE accounts SET display_name = $1 WHERE id = $2", {name, accountId});
}

void Service::SetUserData(const std::string& accountId,
                          const std::vector<std::pair<std::string, std::string>>& entries, bool isPublic) {
    // Taken once, so all entries of a call share one updated_at. If a key occurs twice in the
    // call, the later value wins.
    std::string now = std::to_string(Now());
    for (const auto& [key, value] : entries)
        m_Db.Query(
            "INSERT INTO user_data (account_id, key, value, is_public, updated_at) VALUES ($1, $2, $3, $4, "
            "$5) "
            "ON CONFLICT (account_id, key) DO UPDATE SET value = excluded.value, is_public = "
            "excluded.is_public, "
            "updated_at = excluded.updated_at",
            {accountId, key, value, isPublic ? "1" : "0", now});
}

std::vector<UserDataRecord> Service::GetUserData(const std::string& reader, const std::string& accountId,
                                                 const std::vector<std::string>& keys) {
    // Separates an unknown account from one without data, which returns an empty list.
    if (m_Db.Query("SELECT 1 FROM accounts WHERE id = $1", {accountId}).empty())
        throw ApiError(404, "account_not_found", "no such account");
    std::string sql = "SELECT key, value, is_public FROM user_data WHERE account_id = $1";
    std::vector<std::string> params = {accountId};
    // Another account's private entries are left out without an error, even when asked for by key.
    if (reader != accountId) sql += " AND is_public = 1";
    if (!keys.empty()) {
        sql += " AND key IN (" + Placeholders(2, keys.size()) + ")";
        // The order must match the placeholders: $1 is the account, and the keys follow from $2.
        params.insert(params.end(), keys.begin(), keys.end());
    }
    sql += " ORDER BY key";
    std::vector<UserDataRecord> out;
    for (const Row& r : m_Db.Query(sql, params)) out.push_back({*r[0], *r[1], r[2] && *r[2] == "1"});
    return out;
}

std::vector<Statistic> Service::GetStatistics(const std::string& accountId,
                                              const std::vector<std::string>& names) {
    // An unknown account gives an empty list here, unlike in GetUserData.
    std::string sql = "SELECT name, value FROM statistics WHERE account_id = $1";
    std::vector<std::string> params = {accountId};
    if (!names.empty()) {
        sql += " AND name IN (" + Placeholders(2, names.size()) + ")";
        params.insert(params.end(), names.begin(), names.end());
    }
    sql += " ORDER BY name";
    std::vector<Statistic> out;
    for (const Row& r : m_Db.Query(sql, params)) out.push_back({*r[0], static_cast<int>(std::stoll(*r[1]))});
    return out;
}

void Service::SetStatistics(const std::string& accountId, const std::vector<Statistic>& stats) {
    std::string now = std::to_string(Now());
    // A new value replaces the old one even if it is lower; nothing is summed or kept as a best.
    for (const Statistic& s : stats)
        m_Db.Query(
            "INSERT INTO statistics (account_id, name, value, updated_at) VALUES ($1, $2, $3, $4) "
            "ON CONFLICT (account_id, name) DO UPDATE SET value = excluded.value, updated_at = "
            "excluded.updated_at",
            {accountId, s.name, std::to_string(s.value), now});
}

void Service::LinkSocial(const std::string& accountId, const std::string& accessToken, bool forceLink) {
    std::string link = Hash("social", accessToken);
    Rows owner = m_Db.Query("SELECT account_id FROM social_links WHERE link_hash = $1", {link});
    // Linking the same pair again changes nothing, so linked_at keeps the time of the first link.
    if (!owner.empty() && *owner[0][0] == accountId) return;
    if (!owner.empty() && !forceLink)
        throw ApiError(409, "link_in_use", "this social account is linked to another account");
    // A forced link moves the social account here; an account keeps one link.
    m_Db.Query("DELETE FROM social_links WHERE link_hash = $1 OR account_id = $2", {link, accountId});
    // The delete has to come first, since a row left on either side would break the primary key or
    // the UNIQUE account_id. If A holds link x and B holds y, B forcing x removes both rows and
    // leaves A without a link.
    m_Db.Query("INSERT INTO social_links (link_hash, account_id, linked_at) VALUES ($1, $2, $3)",
               {link, accountId, std::to_string(Now())});
}

void Service::Register(int appId, const std::string& deviceToken) {
    std::string now = std::to_string(Now());
    // The first call stores $3 as both first_at and last_at with a count of 1. Repeats of the same
    // app and device move last_at and add 1, while first_at stays.
    m_Db.Query(
        "INSERT INTO registrations (app_id, device_token, first_at, last_at, count) VALUES ($1, $2, $3, $3, "
        "1) "
        "ON CONFLICT (app_id, device_token) DO UPDATE SET last_at = excluded.last_at, "
        "count = registrations.count + 1",
        {std::to_string(appId), deviceToken, now});
}

}  // namespace backend
