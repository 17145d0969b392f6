// The reference backend over real HTTP on loopback: sessions, validation, permissions, the stored
// forms of credentials, several instances over one PostgreSQL, and the process's start and stop.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/server/TestBackend.h"

namespace {

using nlohmann::json;

// A reply that never arrived keeps status 0, which no HTTP answer carries, so a failed connection
// shows up as a failed status check in the tests.
struct Reply {
    int status = 0;
    json body;
};

// Opens a new client per call, so nothing but the token passed in ties two requests together. Any
// method other than GET or PUT goes out as a POST, and a GET ignores both body and type.
Reply Call(int port, const std::string& method, const std::string& path, const std::string& body = "",
           const std::string& token = "", const char* type = "application/json") {
    httplib::Client cli("127.0.0.1", port);
    httplib::Headers headers;
    // An empty token leaves the header out altogether, which lets the tests tell a missing token
    // from a wrong one.
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    httplib::Result r = method == "GET"   ? cli.Get(path, headers)
                        : method == "PUT" ? cli.Put(path, headers, body, type)
                                          : cli.Post(path, headers, body, type);
    Reply out;
    if (!r) return out;
    out.status = r->status;
    // With exceptions turned off, a body that is not JSON becomes a discarded value. is_object()
    // is false for it, so the caller's own expectation reports the problem instead of a parse
    // exception.
    out.body = json::parse(r->body, nullptr, false);
    return out;
}

struct Session {
    std::string account, token;
};

// Relies on the login route creating an account when the custom id is new, so a test gets a second
// user simply by passing another id. The status check is non-fatal, and a field absent from the
// reply object comes back as an empty string.
Session Login(int port, const std::string& customId) {
    Reply r = Call(port, "POST", "/v1/login", json{{"titleId", "PITCHSIDE"}, {"customId", customId}}.dump());
    EXPECT_EQ(r.status, 200);
    return {r.body.value("accountId", ""), r.body.value("sessionToken", "")};
}

// GoogleTest builds a new fixture object for each test, so every test has its own server and
// SQLite file. That is why the tests can all reuse "device-a" without meeting each other's
// accounts.
class BackendServerTest : public ::testing::Test {
  protected:
    TestBackend server;
    int port() const { return server.port(); }
};

TEST_F(BackendServerTest, LoginCreatesAMissingAccountOnceAndRefusesAnUnknownOneWithoutCreate) {
    Reply first = Call(port(), "POST", "/v1/login", R"({"titleId":"PITCHSIDE","customId":"device-a"})");
    Reply again = Call(port(), "POST", "/v1/login", R"({"titleId":"PITCHSIDE","customId":"device-a"})");
    ASSERT_EQ(first.status, 200);
    EXPECT_TRUE(first.body["newlyCreated"].get<bool>());
    EXPECT_FALSE(again.body["newlyCreated"].get<bool>());
    // The second login must find the same account but receive a token of its own: the account id
    // is stable, the session is not.
    EXPECT_EQ(first.body["accountId"], again.body["accountId"]);
    EXPECT_NE(first.body["sessionToken"], again.body["sessionToken"]);

    // The same custom id under a second title must lead to a different account, so title and
    // custom id together identify one.
    Reply other = Call(port(), "POST", "/v1/login", R"({"titleId":"OTHER","customId":"device-a"})");
    EXPECT_NE(other.body["accountId"], first.body["accountId"]) << "accounts belong to one title";

    // "device-b" has not logged in before, and the flag turns off the creation that the first
    // request relied on, leaving 404 as the answer.
    Reply none = Call(port(), "POST", "/v1/login",
                      R"({"titleId":"PITCHSIDE","customId":"device-b","createAccount":false})");
    EXPECT_EQ(none.status, 404);
    EXPECT_EQ(none.body["code"], "account_not_found");
}

TEST_F(BackendServerTest, EveryAuthorisedRouteRefusesAMissingOrWrongToken) {
    Session s = Login(port(), "device-a");
    // The user-data path names the session's own account, so a refusal there cannot be put down to
    // reading somebody else's data.
    const std::vector<std::pair<std::string, std::string>> routes = {
        {"GET", "/v1/account"},      {"PUT", "/v1/account/display-name"},
        {"PUT", "/v1/user-data"},    {"GET", "/v1/user-data/" + s.account},
        {"GET", "/v1/statistics"},   {"PUT", "/v1/statistics"},
        {"POST", "/v1/link/social"},
    };
    // Three tokens per route: none, an invented one, and the real one with an extra "0". The last
    // would pass if the server compared only the beginning of the token.
    for (const auto& [method, path] : routes)
        for (const std::string& token : {std::string(), std::string("not-a-token"), s.token + "0"}) {
            // "{}" is not a valid body for the user-data PUT, which answers 400 when data is
            // missing. Getting 401 here shows that the token is checked before the body.
            Reply r = Call(port(), method, path, "{}", token);
            EXPECT_EQ(r.status, 401) << method << " " << path << " token '" << token << "'";
            EXPECT_TRUE(r.body.is_object() && r.body.contains("error")) << method << " " << path;
        }
    // The control: the unmodified token still works, so the refusals above come from the token and
    // not from a broken session.
    EXPECT_EQ(Call(port(), "GET", "/v1/account", "", s.token).status, 200);
}

TEST_F(BackendServerTest, BadInputGetsA4xxWithAJsonError) {
    Session s = Login(port(), "device-a");
    struct Case {
        const char* what;
        std::string method, path, body;
        int status;
    };
    // Several cases sit just past a limit: "ab" is one character short of three, and the whole
    // alphabet is 26 characters, one more than allowed. 9999999999 does not fit in 32 bits, and
    // "a,,b" holds an empty name in the middle.
    const std::vector<Case> cases = {
        {"not JSON", "POST", "/v1/login", "{nope", 400},
        {"not an object", "POST", "/v1/login", "[1]", 400},
        {"no custom id", "POST", "/v1/login", R"({"titleId":"PITCHSIDE"})", 400},
        {"bad title", "POST", "/v1/login", R"({"titleId":"a b","customId":"x"})", 400},
        {"name too short", "PUT", "/v1/account/display-name", R"({"displayName":"ab"})", 400},
        {"name too long", "PUT", "/v1/account/display-name",
         R"({"displayName":"abcdefghijklmnopqrstuvwxyz"})", 400},
        {"name with a control character", "PUT", "/v1/account/display-name",
         "{\"displayName\":\"ab\\u0007cd\"}", 400},
        {"name not a string", "PUT", "/v1/account/display-name", R"({"displayName":12345})", 400},
        {"no data", "PUT", "/v1/user-data", R"({"permission":"public"})", 400},
        {"bad key", "PUT", "/v1/user-data", R"({"data":{"bad key":"v"}})", 400},
        {"value not a string", "PUT", "/v1/user-data", R"({"data":{"k":1}})", 400},
        {"bad permission", "PUT", "/v1/user-data", R"({"data":{"k":"v"},"permission":"world"})", 400},
        {"statistic too big", "PUT", "/v1/statistics", R"({"statistics":[{"name":"w","value":9999999999}]})",
         400},
        {"statistic not whole", "PUT", "/v1/statistics", R"({"statistics":[{"name":"w","value":1.5}]})", 400},
        {"bad statistic names", "GET", "/v1/statistics?names=a,,b", "", 400},
        {"unknown account", "GET", "/v1/user-data/FFFFFFFFFFFFFFFF", "", 404},
        {"unknown route", "GET", "/v1/nothing", "", 404},
        {"body over the cap", "POST", "/v1/login", std::string(20000, 'x'), 413},
    };
    for (const Case& c : cases) {
        // The valid token goes with every case, so the account routes get past the session check
        // and the status reflects the input itself.
        Reply r = Call(port(), c.method, c.path, c.body, s.token);
        EXPECT_EQ(r.status, c.status) << c.what;
        // The is_object() test has to come first, because indexing a discarded or non-object body
        // by key would throw. An absent "error" reads as null and fails is_string().
        EXPECT_TRUE(r.body.is_object() && r.body["error"].is_string()) << c.what;
    }
    // Three to twenty-five printable characters, counted as characters, not bytes.
    for (const char* name : {"abc", "Zoë Ünal", "abcdefghijklmnopqrstuvwxy"})
        EXPECT_EQ(Call(port(), "PUT", "/v1/account/display-name", json{{"displayName", name}}.dump(), s.token)
                      .status,
                  200)
            << name;
}

TEST_F(BackendServerTest, PublicUserDataIsReadableByOtherAccountsAndPrivateDataIsNot) {
    Session a = Login(port(), "device-a"), b = Login(port(), "device-b");
    ASSERT_EQ(Call(port(), "PUT", "/v1/user-data",
                   R"({"data":{"USER_INFO":"{\"idAvatar\":4}"},"permission":"public"})", a.token)
                  .status,
              200);
    // A second write with another key and another permission must leave USER_INFO in place. The
    // comparison below depends on it, so writes merge by key and permission belongs to the entry.
    ASSERT_EQ(
        Call(port(), "PUT", "/v1/user-data", R"({"data":{"secret":"s"},"permission":"private"})", a.token)
            .status,
        200);

    Reply byOther = Call(port(), "GET", "/v1/user-data/" + a.account, "", b.token);
    ASSERT_EQ(byOther.status, 200);
    // Comparing the whole object means that a leaked "secret" entry would fail the test, even with
    // an empty value. The value also has to come back as the string that was stored, not as parsed
    // JSON.
    EXPECT_EQ(byOther.body["data"],
              json::parse(R"({"USER_INFO":{"permission":"public","value":"{\"idAvatar\":4}"}})"));
    // The owner reads the same path with a key filter and does get the private value, which proves
    // that it was stored and merely withheld from the other account.
    Reply byOwner = Call(port(), "GET", "/v1/user-data/" + a.account + "?keys=secret", "", a.token);
    EXPECT_EQ(byOwner.body["data"]["secret"]["value"], "s");
}

TEST_F(BackendServerTest, IdentifiersAndTokensAreStoredOnlyAsHashes) {
    const std::string custom = "device-identifier-4711";
    Session s = Login(port(), custom);
    // Puts a social token through the server before the tables are read, so that all three kinds
    // of credential have had a chance to be stored.
    ASSERT_EQ(Call(port(), "POST", "/v1/link/social",
                   R"({"accessToken":"social-token-0815","forceLink":true})", s.token)
                  .status,
              200);
    // Flattens every column of the four tables into one string to search. NULL becomes empty text,
    // and the "|" keeps neighbouring columns from running together into a false match.
    std::string dump;
    for (const char* table : {"accounts", "sessions", "social_links", "meta"})
        for (const auto& row : server.db().Query(std::string("SELECT * FROM ") + table))
            for (const auto& col : row) dump += col.value_or("") + "|";
    // Guards the check below: the account id is stored as it is, so finding it proves that the
    // dump holds real rows. An empty dump would otherwise pass.
    EXPECT_NE(dump.find(s.account), std::string::npos);
    for (const std::string& secret : {custom, s.token, std::string("social-token-0815")})
        EXPECT_EQ(dump.find(secret), std::string::npos) << "stored in the clear";
}

// The three requests build on each other: the first account takes the link, the second is refused
// with 409 while it is held, and forceLink then lets the second account have it.
TEST_F(BackendServerTest, ASocialAccountMovesOnlyWhenTheLinkIsForced) {
    Session a = Login(port(), "device-a"), b = Login(port(), "device-b");
    EXPECT_EQ(Call(port(), "POST", "/v1/link/social", R"({"accessToken":"fb"})", a.token).status, 200);
    EXPECT_EQ(Call(port(), "POST", "/v1/link/social", R"({"accessToken":"fb"})", b.token).status, 409);
    EXPECT_EQ(
        Call(port(), "POST", "/v1/link/social", R"({"accessToken":"fb","forceLink":true})", b.token).status,
        200);
}

TEST_F(BackendServerTest, RegistrationTakesTheFormAndChecksItsFields) {
    const std::string path = "/velmora/service/TWZ/orbitfield";
    const char* form = "application/x-www-form-urlencoded";
    EXPECT_EQ(Call(port(), "POST", path, "app_id=42&device_token=Pitchside", "", form).status, 200);
    // Repeating the same registration must succeed without a second row. The existing one counts
    // up instead, hence one row with a count of 2.
    EXPECT_EQ(Call(port(), "POST", path, "app_id=42&device_token=Pitchside", "", form).status, 200);
    auto rows = server.db().Query("SELECT app_id, device_token, count FROM registrations");
    ASSERT_EQ(rows.size(), 1u);
    // Index 2 is the count column of the SELECT above. Database values arrive as optional text, so
    // the comparison is with "2" and not with a number.
    EXPECT_EQ(*rows[0][2], "2");
    EXPECT_EQ(Call(port(), "POST", path, "app_id=x&device_token=Pitchside", "", form).status, 400);
    EXPECT_EQ(Call(port(), "POST", path, "app_id=42", "", form).status, 400);
    // The fields matter only once the content type fits: JSON sent to this form route is refused
    // with 415, not 400.
    EXPECT_EQ(Call(port(), "POST", path, R"({"app_id":42})").status, 415);
}

TEST(BackendPostgresTest, TwoInstancesOverOnePostgresServeTheSameAccount) {
    std::string why;
    std::optional<std::string> url = TestPostgres::FreshDatabase(why);
    // A machine without a usable PostgreSQL skips the test and shows the reason, so the suite does
    // not fail there.
    if (!url) GTEST_SKIP() << why;
    // Both constructors run Initialize() on the same database, one after the other, so the second
    // start must cope with tables that already exist.
    TestBackend one(*url), two(*url);
    Session s = Login(one.port(), "device-a");
    // A session made by one instance is honoured by the other: nothing lives in the process.
    ASSERT_EQ(
        Call(two.port(), "PUT", "/v1/account/display-name", R"({"displayName":"Keeper"})", s.token).status,
        200);
    Reply again = Call(two.port(), "POST", "/v1/login", R"({"titleId":"PITCHSIDE","customId":"device-a"})");
    EXPECT_EQ(again.body["accountId"], s.account);
    EXPECT_EQ(again.body["displayName"], "Keeper");
    ASSERT_EQ(
        Call(one.port(), "PUT", "/v1/statistics", R"({"statistics":[{"name":"wins","value":3}]})", s.token)
            .status,
        200);
    // Uses the token from the second login to read through one instance what the other has just
    // written with the first token.
    Reply stats = Call(two.port(), "GET", "/v1/statistics?names=wins", "", again.body["sessionToken"]);
    EXPECT_EQ(stats.body["statistics"], json::parse(R"([{"name":"wins","value":3}])"));
}

TEST(BackendProcessTest, StartsWithOneReadyLineAndStopsCleanlyOnSigterm) {
    // The process id in the file name keeps test processes running at the same time off each
    // other's database.
    std::string db =
        (std::filesystem::temp_directory_path() / ("pb-proc-" + std::to_string(getpid()) + ".sqlite"));
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    pid_t pid = fork();
    // The child turns its stdout into the pipe's write end before it becomes the backend, so the
    // ready line reaches the test.
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        // Port 0 lets the system pick a free port. The test learns the real one from the ready
        // line.
        execl(PITCHSIDE_BACKEND_BINARY, "pitchside-backend", "--listen", "127.0.0.1:0", "--db",
              ("sqlite:" + db).c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit leaves without running the test program's exit
        // handlers or flushing stdio buffers copied by fork.
        _exit(127);
    }
    // The parent has to drop its copy of the write end. Otherwise fgets would wait forever if the
    // child died before printing, since the pipe would never reach end of file.
    close(out[1]);
    FILE* f = fdopen(out[0], "r");
    char line[256] = {};
    ASSERT_NE(fgets(line, sizeof line, f), nullptr);
    std::string ready = line;
    ASSERT_EQ(ready.rfind("pitchside-backend ready on http://127.0.0.1:", 0), 0u) << ready;
    // The port follows the last colon, and stoi stops at the newline: "...127.0.0.1:40123" gives
    // 40123.
    int port = std::stoi(ready.substr(ready.rfind(':') + 1));
    EXPECT_EQ(Call(port, "GET", "/v1/ping").status, 200);

    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    // The read end stays open until the child is gone, so anything printed during shutdown cannot
    // kill it with SIGPIPE.
    fclose(f);
    // A process ended by the signal itself would fail here. SIGTERM must lead to a normal exit
    // with code 0.
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // SQLite may leave its -wal and -shm files beside the database. remove() merely returns false
    // for one that does not exist.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(db + suffix);
}

}  // namespace
