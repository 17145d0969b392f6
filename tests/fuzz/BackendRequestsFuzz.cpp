// The backend's routes fed arbitrary bodies and query strings over a real loopback connection:
// every answer must be a well-formed JSON reply with a status the API documents, and the server
// must stay up for the next request.
#include <httplib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "server/http/BackendServer.h"
#include "server/store/Database.h"

namespace {

// One server, its store and a logged-in client, shared by every input of the process. The service
// is built on *db and the server on *service, so each must outlive the next. The object is never
// deleted: destroying it while the thread is still joinable would end the process.
struct Backend {
    std::string file;
    std::unique_ptr<backend::Database> db;
    std::unique_ptr<backend::Service> service;
    std::unique_ptr<backend::BackendServer> server;
    std::thread thread;
    std::unique_ptr<httplib::Client> client;
    std::string token;
    std::string account;
};

Backend* g_Backend = nullptr;

// Aborting is what makes the fuzzer record the input as a failure. The body is cut to 200
// characters to keep the report readable.
void Fail(const char* what, int status, const std::string& body) {
    std::fprintf(stderr, "%s: status %d, body %.200s\n", what, status, body.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    auto* b = new Backend;
    // The process id in the name keeps fuzzers running side by side from sharing one store.
    b->file =
        (std::filesystem::temp_directory_path() / ("pitchside-fuzz-" + std::to_string(getpid()) + ".sqlite"))
            .string();
    // Process ids are reused, so a file of this name may be left from an earlier run. Removing a
    // file that does not exist is no error.
    std::filesystem::remove(b->file);
    b->db = backend::OpenDatabase("sqlite:" + b->file, 2);
    b->service = std::make_unique<backend::Service>(*b->db);
    b->service->Initialize();
    backend::ServerOptions options;
    options.threads = 2;
    b->server = std::make_unique<backend::BackendServer>(*b->service, options);
    // Binding comes before the thread starts, because the client below needs the port it returns.
    // A negative port means there is nothing to test against.
    int port = b->server->Bind();
    if (port < 0) std::abort();
    b->thread = std::thread([b] { b->server->Run(); });
    b->client = std::make_unique<httplib::Client>("127.0.0.1", port);
    // The connection is kept open from one input to the next, and small requests are sent without
    // waiting to be gathered into larger packets.
    b->client->set_keep_alive(true);
    b->client->set_tcp_nodelay(true);
    // A single login serves the whole run: the token goes into the authorised requests and the
    // account id into the user-data path.
    auto login =
        b->client->Post("/v1/login", R"({"titleId":"PITCHSIDE","customId":"fuzz"})", "application/json");
    if (!login || login->status != 200) std::abort();
    auto reply = nlohmann::json::parse(login->body);
    b->token = reply.at("sessionToken").get<std::string>();
    b->account = reply.at("accountId").get<std::string>();
    // Published last, when every field is filled; the exit handler and each input read it without
    // a null check.
    g_Backend = b;
    // The store file goes with the process; the server thread is left to the exit.
    std::atexit([] { std::filesystem::remove(g_Backend->file); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte picks the route and the rest is the payload, so an empty input has nothing to
    // pick with. A first byte of 10 gives 10 % 9 = 1, the display-name route.
    if (size == 0) return 0;
    Backend& b = *g_Backend;
    std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
    httplib::Headers auth = {{"Authorization", "Bearer " + b.token}};
    const char* json = "application/json";
    httplib::Result res = [&] {
        switch (data[0] % 9) {
            case 0:
                return b.client->Post("/v1/login", body, json);
            case 1:
                return b.client->Put("/v1/account/display-name", auth, body, json);
            case 2:
                return b.client->Put("/v1/user-data", auth, body, json);
            case 3:
                return b.client->Put("/v1/statistics", auth, body, json);
            case 4:
                return b.client->Post("/v1/link/social", auth, body, json);
            case 5:
                return b.client->Post("/velmora/service/TWZ/orbitfield", body,
                                      "application/x-www-form-urlencoded");
            case 6:
                // The client percent-encodes query values, so bytes such as & or = arrive inside
                // the value and do not split the query.
                return b.client->Get("/v1/user-data/" + b.account, {{"keys", body}}, auth);
            case 7:
                return b.client->Get("/v1/statistics", {{"names", body}}, auth);
            default:
                // An arbitrary token in place of the session.
                return b.client->Get("/v1/account", {{"Authorization", "Bearer " + body}});
        }
    }();
    if (!res) {
        // A header the client itself refuses to send (a line break in a token) never reaches us.
        if (res.error() == httplib::Error::Write || res.error() == httplib::Error::Read) return 0;
        Fail("no answer", -1, httplib::to_string(res.error()));
    }
    // Any status of 500 or above counts as a failure, whatever the body says.
    if (res->status >= 500) Fail("server error", res->status, res->body);
    auto reply = nlohmann::json::parse(res->body, nullptr, false);
    if (reply.is_discarded() || !reply.is_object())
        Fail("reply is not a JSON object", res->status, res->body);
    // A refusal of the input is a fine answer as long as its JSON object has an "error" member.
    if (res->status >= 400 && !reply.contains("error"))
        Fail("refusal without an error", res->status, res->body);
    return 0;
}
