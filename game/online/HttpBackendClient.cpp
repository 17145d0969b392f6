/*
 * Turns backend operations into HTTP requests with JSON bodies and turns the answers back into
 * typed results. Each operation goes through Call, which adds the base address and the bearer
 * token, then hands either a parsed object to the reply callback or a message to the error
 * callback. A login must succeed before later requests carry a token: its reply handler writes the
 * token into the shared state that Call reads. That state is also a sign of life, since callbacks
 * hold it weakly and drop answers that come after the client is destroyed.
 */
#include "game/online/HttpBackendClient.h"

namespace {

using nlohmann::json;

// The server's own message for a refusal, else what the transport said.
std::string ErrorMessage(const engine::HttpResponse& reply) {
    if (reply.NetworkError()) return reply.error;
    // With exceptions turned off, a body that is not JSON gives a discarded value. It is not an
    // object, so such a reply falls through to the transport's text.
    json doc = json::parse(reply.body, nullptr, false);
    // A body of {"error":"name taken"} with status 409 becomes "name taken (HTTP 409)".
    if (doc.is_object() && doc.contains("error") && doc["error"].is_string())
        return doc["error"].get<std::string>() + " (HTTP " + std::to_string(reply.status) + ")";
    return reply.ErrorText();
}

}  // namespace

// Paths start with a slash, so trailing ones are cut here: "host//" becomes "host", and
// "/v1/login" can be appended directly.
HttpBackendClient::HttpBackendClient(std::string baseUrl) : m_BaseUrl(std::move(baseUrl)) {
    while (!m_BaseUrl.empty() && m_BaseUrl.back() == '/') m_BaseUrl.pop_back();
}

// Releases the only lasting strong reference to the state, which is what makes the callbacks in
// flight see it as expired.
HttpBackendClient::~HttpBackendClient() = default;

// The body is read before this returns, so callers may pass a pointer to a local; null sends an
// empty body. One of the two callbacks runs per answer, if it was given, and neither does once the
// client is gone.
void HttpBackendClient::Call(const std::string& method, const std::string& path, const json* body,
                             Reply reply, Error error) {
    // Invalid UTF-8, such as a name cut in the middle of a character, is replaced while dumping;
    // the default handler would throw instead.
    engine::HttpRequest request = engine::HttpRequest::Json(
        method, m_BaseUrl + path, body ? body->dump(-1, ' ', false, json::error_handler_t::replace) : "");
    if (!m_State->token.empty()) request.headers.emplace_back("Authorization", "Bearer " + m_State->token);
    // Held weakly on purpose: a strong reference would keep the state alive, and the expiry test
    // below could never be true.
    std::weak_ptr<State> alive = m_State;
    engine::Net::Http().Send(std::move(request), [alive, reply = std::move(reply),
                                                  error = std::move(error)](const engine::HttpResponse& r) {
        if (alive.expired()) return;
        if (!r.Ok()) {
            if (error) error(ErrorMessage(r));
            return;
        }
        json doc = json::parse(r.body, nullptr, false);
        // Reply handlers call find() and value() without testing the type, so anything but an
        // object stops here. An empty 2xx body counts as malformed too; even the plain updates
        // need an object such as {} back.
        if (!doc.is_object()) {
            if (error) error("malformed reply from the backend");
            return;
        }
        if (reply) reply(doc);
    });
}

// The error callback is copied into the reply handler and also passed to Call, because a login can
// fail in either place: in the request itself or in the fields of a well-formed reply.
void HttpBackendClient::LoginWithCustomID(const LoginWithCustomIDRequest& request,
                                          std::function<void(const LoginResult&)> done, Error error) {
    // A title in the request wins over the one given to SetTitleId.
    json body = {{"titleId", request.titleId.empty() ? m_TitleId : request.titleId},
                 {"customId", request.customId},
                 {"createAccount", request.createAccount}};
    if (request.infoRequestParameters)
        body["infoRequest"] = {{"userData", request.infoRequestParameters->getUserData},
                               {"statistics", request.infoRequestParameters->getPlayerStatistics}};
    std::weak_ptr<State> state = m_State;
    Call(
        "POST", "/v1/login", &body,
        [state, done = std::move(done), error](const json& doc) {
            auto id = doc.find("accountId");
            auto token = doc.find("sessionToken");
            // Both fields are checked before anything is stored, so a malformed reply leaves an
            // earlier token in place.
            if (id == doc.end() || !id->is_string() || token == doc.end() || !token->is_string()) {
                if (error) error("malformed login reply from the backend");
                return;
            }
            // Stored before done runs, so that done can already make requests with the new
            // session.
            if (auto s = state.lock()) s->token = token->get<std::string>();
            LoginResult result;
            result.playFabId = id->get<std::string>();
            result.newlyCreated = doc.value("newlyCreated", false);
            if (done) done(result);
        },
        error);
}

// The reply's content is ignored: any JSON object in a successful answer counts as success.
void HttpBackendClient::UpdateUserTitleDisplayName(const std::string& displayName, Done done, Error error) {
    json body = {{"displayName", displayName}};
    Call(
        "PUT", "/v1/account/display-name", &body,
        [done = std::move(done)](const json&) {
            if (done) done();
        },
        std::move(error));
}

void HttpBackendClient::UpdateUserData(const std::map<std::string, std::string>& data,
                                       UserDataPermission permission, Done done, Error error) {
    json body = {{"data", data},
                 {"permission", permission == UserDataPermission::Public ? "public" : "private"}};
    Call(
        "PUT", "/v1/user-data", &body,
        [done = std::move(done)](const json&) {
            if (done) done();
        },
        std::move(error));
}

void HttpBackendClient::GetUserData(const std::string& playFabId,
                                    std::function<void(const std::map<std::string, UserDataRecord>&)> done,
                                    Error error) {
    // The id becomes one path segment, so it is encoded to keep characters such as a slash from
    // changing the route.
    Call(
        "GET", "/v1/user-data/" + engine::HttpClient::UrlEncode(playFabId), nullptr,
        [done = std::move(done)](const json& doc) {
            // A reply without a "data" object still succeeds, with an empty map.
            std::map<std::string, UserDataRecord> records;
            if (auto data = doc.find("data"); data != doc.end() && data->is_object())
                for (const auto& [key, rec] : data->items()) {
                    // A malformed record is skipped by itself and the others are kept.
                    if (!rec.is_object() || !rec.contains("value") || !rec["value"].is_string()) continue;
                    // Only the exact text "public" gives Public; a missing permission is read as
                    // Private.
                    records[key] = {rec["value"].get<std::string>(), rec.value("permission", "") == "public"
                                                                         ? UserDataPermission::Public
                                                                         : UserDataPermission::Private};
                }
            if (done) done(records);
        },
        std::move(error));
}

void HttpBackendClient::GetPlayerStatistics(const std::vector<std::string>& statisticNames,
                                            std::function<void(const std::vector<StatisticValue>&)> done,
                                            Error error) {
    std::string names;
    for (const auto& n : statisticNames) {
        if (!names.empty()) names += ',';
        // Each name is encoded before joining, so the commas between names stay separators: "wins"
        // and "score" give "wins,score".
        names += engine::HttpClient::UrlEncode(n);
    }
    // With no names the query is left out altogether, so no filter is sent.
    Call(
        "GET", names.empty() ? "/v1/statistics" : "/v1/statistics?names=" + names, nullptr,
        [done = std::move(done)](const json& doc) {
            std::vector<StatisticValue> stats;
            if (auto list = doc.find("statistics"); list != doc.end() && list->is_array())
                for (const auto& s : *list)
                    if (s.is_object() && s.contains("name") && s["name"].is_string() && s.contains("value") &&
                        s["value"].is_number_integer())
                        stats.push_back({s["name"].get<std::string>(), s["value"].get<int>()});
            if (done) done(stats);
        },
        std::move(error));
}

void HttpBackendClient::UpdatePlayerStatistics(const std::vector<StatisticUpdate>& statistics, Done done,
                                               Error error) {
    // Made an array from the start, so an empty update sends [] and not null.
    json list = json::array();
    for (const auto& s : statistics) list.push_back({{"name", s.statisticName}, {"value", s.value}});
    json body = {{"statistics", list}};
    Call(
        "PUT", "/v1/statistics", &body,
        [done = std::move(done)](const json&) {
            if (done) done();
        },
        std::move(error));
}

void HttpBackendClient::LinkFacebookAccount(const std::string& accessToken, bool forceLink, Done done,
                                            Error error) {
    json body = {{"accessToken", accessToken}, {"forceLink", forceLink}};
    Call(
        "POST", "/v1/link/social", &body,
        [done = std::move(done)](const json&) {
            if (done) done();
        },
        std::move(error));
}
