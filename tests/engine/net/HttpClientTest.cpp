// Asynchronous HTTP: replies in a later frame, the caps and time-outs, cancelling, the probe.
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/net/Reachability.h"

namespace {

using namespace std::chrono_literals;

class HttpClientTest : public ::testing::Test {
  protected:
    using HttpClient = engine::HttpClient;

    void SetUp() override {
        server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hi", "text/plain");
        });
        server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(4096, 'x'), "text/plain");
        });
        server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(600ms);
            res.set_content("late", "text/plain");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(1ms);
    }
    void TearDown() override {
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    // Delivers until `done`, for at most five seconds of real time.
    template <class F>
    bool DeliverUntil(HttpClient& http, F&& done) {
        auto end = std::chrono::steady_clock::now() + 5s;
        while (!done() && std::chrono::steady_clock::now() < end) {
            http.Deliver();
            std::this_thread::sleep_for(1ms);
        }
        return done();
    }
    httplib::Server server;
    int port = 0;
    std::thread thread;
};

TEST_F(HttpClientTest, AReplyArrivesInALaterFrameOnTheFramesThread) {
    engine::Engine engine;
    engine::Net::Install(engine);
    std::optional<engine::HttpResponse> reply;
    std::thread::id where;
    engine::Net::Http().Send(engine::HttpRequest::Get(Url("/hello")), [&](const engine::HttpResponse& r) {
        reply = r;
        where = std::this_thread::get_id();
    });
    EXPECT_FALSE(reply) << "never inside Send";
    auto end = std::chrono::steady_clock::now() + 5s;
    while (!reply && std::chrono::steady_clock::now() < end) {
        engine.Tick(1.f / 60);
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->Ok());
    EXPECT_EQ(reply->body, "hi");
    EXPECT_EQ(where, std::this_thread::get_id());
    engine::Net::Shutdown();
}

TEST_F(HttpClientTest, FailuresAreReportedNotThrown) {
    struct Case {
        const char* what;
        engine::HttpRequest request;
        bool networkError;
        long status;
    };
    engine::HttpRequest capped = engine::HttpRequest::Get(Url("/big"));
    capped.maxReplyBytes = 1000;
    engine::HttpRequest slow = engine::HttpRequest::Get(Url("/slow"));
    slow.totalTimeoutMs = 200;
    std::vector<Case> cases = {
        {"error status", engine::HttpRequest::Get(Url("/missing")), false, 404},
        {"reply over the cap", capped, true, 0},
        {"total time-out", slow, true, 0},
        {"nothing listening", engine::HttpRequest::Get("http://127.0.0.1:1/"), true, 0},
        {"no address", engine::HttpRequest::Get(""), true, 0},
        {"a scheme other than http", engine::HttpRequest::Get("file:///etc/hostname"), true, 0},
    };
    HttpClient http;
    for (const Case& c : cases) {
        std::optional<engine::HttpResponse> reply;
        http.Send(c.request, [&](const engine::HttpResponse& r) { reply = r; });
        ASSERT_TRUE(DeliverUntil(http, [&] { return reply.has_value(); })) << c.what;
        EXPECT_FALSE(reply->Ok()) << c.what;
        EXPECT_EQ(reply->NetworkError(), c.networkError) << c.what << ": " << reply->error;
        EXPECT_EQ(reply->status, c.status) << c.what;
        EXPECT_FALSE(reply->ErrorText().empty()) << c.what;
    }
}

TEST_F(HttpClientTest, AFormIsEncodedInOrderAndACancelledCallbackNeverRuns) {
    HttpClient http;
    std::string echoed;
    bool cancelledRan = false;
    uint64_t cancelled =
        http.Send(engine::HttpRequest::Get(Url("/hello")), [&](const auto&) { cancelledRan = true; });
    http.Cancel(cancelled);
    http.Send(engine::HttpRequest::PostForm(Url("/echo"), {{"app_id", "7"}, {"device_token", "a b&c"}}),
              [&](const engine::HttpResponse& r) { echoed = r.body; });
    ASSERT_TRUE(DeliverUntil(http, [&] { return !echoed.empty(); }));
    EXPECT_EQ(echoed, "application/x-www-form-urlencoded|app_id=7&device_token=a%20b%26c");
    std::this_thread::sleep_for(50ms);
    http.Deliver();
    EXPECT_FALSE(cancelledRan);
    EXPECT_EQ(http.Pending(), 0u);
}

TEST_F(HttpClientTest, AShutdownWithRequestsInFlightRunsNothing) {
    bool ran = false;
    {
        HttpClient http;
        http.Send(engine::HttpRequest::Get(Url("/slow")), [&](const auto&) { ran = true; });
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_FALSE(ran);
}

TEST_F(HttpClientTest, TheProbeAnswersReachableOnlyForASuccessfulReply) {
    engine::Engine engine;
    engine::Net::Install(engine);
    std::vector<std::pair<std::string, bool>> cases = {
        {Url("/hello"), true}, {Url("/missing"), false}, {"http://127.0.0.1:1/", false}, {"", false}};
    for (const auto& [url, expected] : cases) {
        std::optional<bool> reachable;
        engine::Reachability::Check(url, [&](bool r) { reachable = r; });
        ASSERT_TRUE(DeliverUntil(engine::Net::Http(), [&] { return reachable.has_value(); })) << url;
        EXPECT_EQ(*reachable, expected) << url;
    }
    engine::Net::Shutdown();
}

}  // namespace
