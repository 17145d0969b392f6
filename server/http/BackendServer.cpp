/*
 * Exposes the Service as JSON routes over HTTP or HTTPS and serves promotion files from disk. The
 * constructor builds the httplib server, sets its limits and fallback handlers and registers the
 * routes; the caller then needs Bind() before Run(), while Stop() may come from another thread. A
 * request lands on a worker, where Guard runs the route's body: check the token where one is
 * needed, validate the input, call the Service, send a Reply. A refusal travels as a thrown
 * ApiError, which Guard turns into the error body. The handlers hold references to the Service, so
 * it must outlive the server.
 */
#include "server/http/BackendServer.h"

#include <httplib.h>

#include <chrono>
#include <iostream>
#include <nlohmann/json.hpp>
#include <thread>

#include <sys/socket.h>

#include "server/http/PromotionFiles.h"
#include "server/http/Validate.h"

namespace backend {
namespace {

using nlohmann::json;

// Limits one write, not what an account may hold. Ten values of the largest size make 40960 bytes,
// so under the default maxBodyBytes of 16384 the body cap is met first.
constexpr size_t MAX_USER_DATA_ENTRIES = 10;
constexpr size_t MAX_USER_DATA_VALUE = 4096;
// Shared by both statistics routes: the names one read may ask for and the entries one write may
// carry.
constexpr size_t MAX_STATISTICS = 25;
constexpr const char* REGISTRATION_PATH = "/velmora/service/TWZ/orbitfield";

// Invalid UTF-8 in a string is replaced while dumping. With the default strict handler dump()
// would throw, and Refuse, which runs inside catch blocks, could then fail while reporting a
// failure.
void Reply(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace), "application/json");
}

void Refuse(httplib::Response& res, int status, const std::string& code, const std::string& message) {
    Reply(res, status, {{"error", message}, {"code", code}});
}

// Gives an empty string when the header is missing, has another scheme or ends after the prefix,
// and leaves the refusal to Authenticate. The prefix is 7 characters and case-sensitive: "Bearer
// abc" gives "abc", "bearer abc" gives nothing.
std::string BearerToken(const httplib::Request& req) {
    std::string header = req.get_header_value("Authorization");
    constexpr std::string_view prefix = "Bearer ";
    if (header.size() <= prefix.size() || header.compare(0, prefix.size(), prefix) != 0) return {};
    return header.substr(prefix.size());
}

// Runs a route: turns refusals into 4xx and store failures into a logged 500, never a crash.
template <class F>
httplib::Server::Handler Guard(const char* route, F&& body) {
    // The handler keeps `route` as a bare pointer, so it must be a string literal or otherwise
    // outlive the server. The body is moved in and lives as long as the handler.
    return [route, body = std::forward<F>(body)](const httplib::Request& req, httplib::Response& res) {
        try {
            body(req, res);
        } catch (const ApiError& e) {
            // This catch has to stay above the next one: ApiError is itself a std::exception, and
            // in the other order each refusal would become a 500.
            Refuse(res, e.status, e.code, e.what());
        } catch (const std::exception& e) {
            // The detail goes to the log alone; the client gets a fixed text.
            std::cerr << "pitchside-backend: " << route << " failed: " << e.what() << std::endl;
            Refuse(res, 500, "internal", "the server could not complete the request");
        }
    };
}

}  // namespace

namespace {
// With just one of the two paths set the server speaks plain HTTP. SSLServer doesn't throw on an
// unreadable certificate or key, it only turns invalid, which is what IsValid() reports.
std::unique_ptr<httplib::Server> MakeServer(const ServerOptions& o) {
    if (!o.tlsCertificate.empty() && !o.tlsPrivateKey.empty())
        return std::make_unique<httplib::SSLServer>(o.tlsCertificate.c_str(), o.tlsPrivateKey.c_str());
    return std::make_unique<httplib::Server>();
}
}  // namespace

// m_Options must stay declared before m_Http in the class: members are built in declaration order,
// and MakeServer reads the options after they have been moved in.
BackendServer::BackendServer(Service& service, ServerOptions options)
    : m_Service(service), m_Options(std::move(options)), m_Http(MakeServer(m_Options)) {
    // Zero and negative counts become 1 before the cast to size_t, where -1 would turn into an
    // enormous pool.
    int threads = m_Options.threads > 0 ? m_Options.threads : 1;
    m_Http->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    m_Http->set_payload_max_length(m_Options.maxBodyBytes);
    // The listening socket is kept so its backlog can be raised after the library's bind.
    m_Http->set_socket_options([this](int sock) {
        // Setting this callback replaces the library's own socket options, so address reuse is
        // asked for here. It lets a restarted server bind its port while old connections are still
        // in TIME_WAIT.
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        m_ListenSocket = sock;
    });
    // Replies go out whole at once, not held back for an acknowledgement (40 ms on loopback).
    m_Http->set_tcp_nodelay(true);
    m_Http->set_keep_alive_max_count(1000);
    // In seconds. An open connection occupies a worker even when idle, so a short wait hands
    // workers back quickly.
    m_Http->set_keep_alive_timeout(2);
    m_Http->set_read_timeout(10);
    m_Http->set_write_timeout(10);
    m_Http->set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
            // The library also comes here for error statuses that a route has set itself. A body
            // that is already there was written by Refuse with its own code, and must not be
            // overwritten.
            if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
            const char* code = res.status == 404   ? "not_found"
                               : res.status == 413 ? "too_large"
                               : res.status == 405 ? "method_not_allowed"
                                                   : "bad_request";
            const char* message = res.status == 404   ? "no such route"
                                  : res.status == 413 ? "the request body is too large"
                                  : res.status == 405 ? "method not allowed"
                                                      : "bad request";
            Refuse(res, res.status, code, message);
            return httplib::Server::HandlerResponse::Handled;
        }));
    // Catches what gets past Guard, such as a thrown value that is not a std::exception, or a
    // failure in a route registered without Guard.
    m_Http->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        Refuse(res, 500, "internal", "the server could not complete the request");
    });
    Routes();
}

// Defined here because the header only forward-declares httplib::Server, and unique_ptr needs the
// complete type to delete it.
BackendServer::~BackendServer() = default;

bool BackendServer::IsValid() const {
    return m_Http->is_valid();
}

int BackendServer::Bind() {
    // With port 0 the library picks a free port and returns it; a fixed port is returned as
    // configured. Both ways give -1 on failure.
    int port = m_Options.port == 0
                   ? m_Http->bind_to_any_port(m_Options.host)
                   : (m_Http->bind_to_port(m_Options.host, m_Options.port) ? m_Options.port : -1);
    // The library listens with a backlog of 5: a crowd of players connecting at once would wait
    // on SYN retries. Listening again on Linux only raises the backlog.
    if (port >= 0 && m_ListenSocket >= 0) ::listen(m_ListenSocket, SOMAXCONN);
    return port;
}

bool BackendServer::Run() {
    // Raised before m_StopRequested is read, while Stop() writes m_StopRequested before it reads
    // m_InRun. Whichever way the two threads interleave, at least one sees the other: Run() skips
    // listening or Stop() waits for the loop. Swapping either pair could lose a stop.
    m_InRun = true;
    const bool ok = m_StopRequested ? true : m_Http->listen_after_bind();
    m_InRun = false;
    return ok;
}

// The wait also ends if listening fails, since Run() then clears m_InRun. m_StopRequested is not
// reset, so after Stop() this object can't serve again.
void BackendServer::Stop() {
    // The library's stop() does nothing until its listen loop is up, and that loop would then wait
    // for a connection for ever: when Run() has begun, wait for the loop before stopping it.
    m_StopRequested = true;
    while (m_InRun && !m_Http->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    m_Http->stop();
}

void BackendServer::Routes() {
    Service& svc = m_Service;
    // Handlers copy this lambda, as it is local to Routes(). They call it first, so a bad token is
    // refused before the input is looked at.
    auto authed = [&svc](const httplib::Request& req) { return svc.Authenticate(BearerToken(req)); };

    // Needs no token and doesn't touch the Service, so it answers even when the store is failing.
    m_Http->Get("/v1/ping", [](const httplib::Request&, httplib::Response& res) {
        Reply(res, 200, {{"ok", true}});
    });

    m_Http->Post(
        "/v1/login", Guard("login", [&svc](const httplib::Request& req, httplib::Response& res) {
            json body = validate::Object(req.body);
            std::string title = validate::Key(body.value("titleId", json()), "titleId");
            std::string custom = validate::String(body, "customId", 1, 256);
            bool create = validate::Bool(body, "createAccount", true);
            LoginResult login = svc.Login(title, custom, create);
            json out = {{"accountId", login.accountId},
                        {"sessionToken", login.sessionToken},
                        {"newlyCreated", login.newlyCreated},
                        {"displayName", login.displayName ? json(*login.displayName) : json()}};
            // Optional extras that save the client further requests after login. An infoRequest
            // that is not an object is ignored, not refused.
            if (auto info = body.find("infoRequest"); info != body.end() && info->is_object()) {
                if (validate::Bool(*info, "userData", false)) {
                    json data = json::object();
                    // The account is both reader and target, so private records are included; the
                    // empty key list asks for all of them.
                    for (const auto& r : svc.GetUserData(login.accountId, login.accountId, {}))
                        data[r.key] = {{"value", r.value}, {"permission", r.isPublic ? "public" : "private"}};
                    out["userData"] = data;
                }
                if (validate::Bool(*info, "statistics", false)) {
                    json stats = json::array();
                    for (const auto& s : svc.GetStatistics(login.accountId, {}))
                        stats.push_back({{"name", s.name}, {"value", s.value}});
                    out["statistics"] = stats;
                }
            }
            Reply(res, 200, out);
        }));

    m_Http->Get("/v1/account",
                Guard("account", [authed, &svc](const httplib::Request& req, httplib::Response& res) {
                    std::string account = authed(req);
                    auto name = svc.DisplayName(account);
                    Reply(res, 200, {{"accountId", account}, {"displayName", name ? json(*name) : json()}});
                }));

    m_Http->Put("/v1/account/display-name",
                Guard("display-name", [authed, &svc](const httplib::Request& req, httplib::Response& res) {
                    std::string account = authed(req);
                    std::string name = validate::DisplayName(validate::Object(req.body));
                    svc.SetDisplayName(account, name);
                    Reply(res, 200, {{"displayName", name}});
                }));

    m_Http->Put(
        "/v1/user-data",
        Guard("user-data", [authed, &svc](const httplib::Request& req, httplib::Response& res) {
            std::string account = authed(req);
            json body = validate::Object(req.body);
            auto data = body.find("data");
            if (data == body.end() || !data->is_object() || data->empty())
                throw ApiError(400, "bad_request", "data must be an object of one or more keys");
            if (data->size() > MAX_USER_DATA_ENTRIES)
                throw ApiError(400, "bad_request",
                               "data holds more than " + std::to_string(MAX_USER_DATA_ENTRIES) + " keys");
            // A permission of another type, such as 5, becomes an empty string and fails the next
            // test as a 400. Reading it directly as a string would throw a JSON type error, which
            // Guard reports as a 500. A missing permission means "private".
            std::string permission = body.value("permission", json("private")).is_string()
                                         ? body.value("permission", std::string("private"))
                                         : std::string();
            if (permission != "public" && permission != "private")
                throw ApiError(400, "bad_request", "permission must be \"public\" or \"private\"");
            std::vector<std::pair<std::string, std::string>> entries;
            // Entries are checked and collected before the single SetUserData call, so one bad
            // entry refuses the request with nothing written.
            for (auto& [key, value] : data->items()) {
                validate::Key(json(key), "data key");
                // The type test must come first, because get_ref throws on a value that is not a
                // string. The size counts UTF-8 bytes, not characters.
                if (!value.is_string() || value.get_ref<const std::string&>().size() > MAX_USER_DATA_VALUE)
                    throw ApiError(400, "bad_request",
                                   "data values must be strings of at most " +
                                       std::to_string(MAX_USER_DATA_VALUE) + " bytes");
                entries.emplace_back(key, value.get<std::string>());
            }
            svc.SetUserData(account, entries, permission == "public");
            Reply(res, 200, {{"updated", entries.size()}});
        }));

    m_Http->Get(R"(/v1/user-data/([A-Za-z0-9]{1,32}))",
                Guard("user-data read", [authed, &svc](const httplib::Request& req, httplib::Response& res) {
                    std::string reader = authed(req);
                    std::string target = req.matches[1];
                    auto keys = validate::KeyList(req.get_param_value("keys"), "keys", 50);
                    json data = json::object();
                    // Hiding another account's private records is left to GetUserData, which is
                    // why it is given the reader as well as the target.
                    for (const auto& r : svc.GetUserData(reader, target, keys))
                        data[r.key] = {{"value", r.value}, {"permission", r.isPublic ? "public" : "private"}};
                    Reply(res, 200, {{"accountId", target}, {"data", data}});
                }));

    m_Http->Get("/v1/statistics",
                Guard("statistics read", [authed, &svc](const httplib::Request& req, httplib::Response& res) {
                    std::string account = authed(req);
                    auto names = validate::KeyList(req.get_param_value("names"), "names", MAX_STATISTICS);
                    json stats = json::array();
                    for (const auto& s : svc.GetStatistics(account, names))
                        stats.push_back({{"name", s.name}, {"value", s.value}});
                    Reply(res, 200, {{"statistics", stats}});
                }));

    m_Http->Put(
        "/v1/statistics",
        Guard("statistics", [authed, &svc](const httplib::Request& req, httplib::Response& res) {
            std::string account = authed(req);
            json body = validate::Object(req.body);
            auto list = body.find("statistics");
            if (list == body.end() || !list->is_array() || list->empty() || list->size() > MAX_STATISTICS)
                throw ApiError(
                    400, "bad_request",
                    "statistics must be a list of 1 to " + std::to_string(MAX_STATISTICS) + " entries");
            std::vector<Statistic> stats;
            // As with user data, the whole list is checked before anything is stored.
            for (const json& item : *list) {
                if (!item.is_object()) throw ApiError(400, "bad_request", "each statistic must be an object");
                Statistic s;
                s.name = validate::Key(item.value("name", json()), "name");
                auto v = item.find("value");
                // Only JSON integers pass: 3 is accepted, while 3.0 parses as a floating-point
                // number and is refused.
                if (v == item.end() || !v->is_number_integer() || *v < INT32_MIN || *v > INT32_MAX)
                    throw ApiError(400, "bad_request", "value must be a whole number that fits 32 bits");
                s.value = v->get<int>();
                stats.push_back(std::move(s));
            }
            svc.SetStatistics(account, stats);
            Reply(res, 200, {{"updated", stats.size()}});
        }));

    m_Http->Post("/v1/link/social",
                 Guard("link", [authed, &svc](const httplib::Request& req, httplib::Response& res) {
                     std::string account = authed(req);
                     json body = validate::Object(req.body);
                     std::string token = validate::String(body, "accessToken", 1, 2048);
                     svc.LinkSocial(account, token, validate::Bool(body, "forceLink", false));
                     Reply(res, 200, {{"linked", true}});
                 }));

    m_Http->Post(
        REGISTRATION_PATH, Guard("registration", [&svc](const httplib::Request& req, httplib::Response& res) {
            // Tests for a prefix, so a trailing "; charset=UTF-8" is accepted.
            if (req.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) != 0)
                throw ApiError(415, "unsupported_media_type", "expected a URL-encoded form");
            std::string app = req.get_param_value("app_id");
            std::string device = req.get_param_value("device_token");
            // Nine digits give at most 999999999, below the 32-bit limit of 2147483647, so
            // std::stoi below can neither overflow nor meet a non-digit.
            if (app.empty() || app.size() > 9 || app.find_first_not_of("0123456789") != std::string::npos)
                throw ApiError(400, "bad_request", "app_id must be a decimal number");
            if (!validate::IsPrintable(device, 1, 128))
                throw ApiError(400, "bad_request", "device_token must be 1 to 128 printable characters");
            svc.Register(std::stoi(app), device);
            Reply(res, 200, {{"status", "ok"}});
        }));

    // Promotion lists and their icons, straight from the data folder. The route patterns admit
    // digits and plain file names only, so no request can name a file outside the folder.
    const bool tls = !m_Options.tlsCertificate.empty() && !m_Options.tlsPrivateKey.empty();
    // Shared by the list and icon handlers, which keep it alive after Routes() returns.
    auto promotion = std::make_shared<PromotionFiles>(m_Options.promotionDir);
    for (const char* list : {"orbitfield_splash", "quillberry_splash"}) {
        // `list` is a pointer, so it is wrapped in a string to compare the text and not the
        // address.
        std::string prefix = std::string(list) == "orbitfield_splash" ? "/velmora" : "/marrowlane";
        m_Http->Get(prefix + "/service/app_link/" + list + R"(/([0-9]{1,9}))",
                    Guard("promotion list", [promotion, list, tls](const httplib::Request& req,
                                                                   httplib::Response& res) {
                        // The scheme follows the same two options that MakeServer tests, so links
                        // match what the server speaks. The Host value is passed on raw; List
                        // checks it before use.
                        std::string origin = (tls ? "https://" : "http://") + req.get_header_value("Host");
                        auto body = promotion->List(list, req.matches[1], origin);
                        // A missing, oversized or malformed list gives the same 404; the log tells
                        // the last two apart.
                        if (!body) throw ApiError(404, "not_found", "no such list");
                        res.status = 200;
                        res.set_content(*body, "application/json");
                    }));
    }
    m_Http->Get(R"(/promotion/icons/([a-z0-9_-]{1,64}\.png))",
                Guard("promotion icon", [promotion](const httplib::Request& req, httplib::Response& res) {
                    auto bytes = promotion->Icon(req.matches[1]);
                    if (!bytes) throw ApiError(404, "not_found", "no such icon");
                    res.status = 200;
                    res.set_content(*bytes, "image/png");
                }));
}

}  // namespace backend
