// The installation's one registration with the promotion server.
#include "game/online/FirstTime.h"

#include "tests/game/online/OnlineFixture.h"

namespace {

// Each test adds the component to a live scene, runs frames so that it can act, then settles the
// HTTP client before judging the server's table, the log and the stored "FirstTime" mark.
class FirstTimeTest : public OnlineTest {
  protected:
    FirstTime* AddFirstTime(const std::string& host) {
        // Both fields are filled in while the scope is open, before any frame runs.
        engine::Engine::ConstructionScope scope;
        auto* f = scene->CreateGameObject("FirstTime")->AddComponent<FirstTime>();
        f->add_id = 42;
        f->promotionHost = host;
        return f;
    }
    int Registrations() {
        // SUM over no rows is NULL, so COALESCE gives std::stoi a "0" to parse. A second
        // registration would show as 2, whether it added a row or raised a count.
        auto rows = server.db().Query(
            "SELECT COALESCE(SUM(count), 0) FROM registrations WHERE app_id = 42 AND "
            "device_token = 'Pitchside'");
        return std::stoi(*rows[0][0]);
    }
    TestBackend server;
};

TEST_F(FirstTimeTest, RegistersOnceAndLogsTokenSuccess) {
    AddFirstTime(server.url());
    Frames(1);
    EXPECT_EQ(engine::Prefs::Get().GetInt("FirstTime"), 1) << "marked before the upload finishes";
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(engine::Log::Contains("Token Success!"));
    EXPECT_EQ(Registrations(), 1);

    // A later start of the home screen sends nothing.
    AddFirstTime(server.url());
    Frames(2);
    // Gives an unwanted second request time to reach the table before the count is read.
    Settle();
    EXPECT_EQ(Registrations(), 1);
}

TEST_F(FirstTimeTest, AFailedAttemptIsLoggedAndNeverRetried) {
    // Nothing listens on the first; the second names no server at all.
    for (const std::string host : {"http://127.0.0.1:1", ""}) {
        // The first host leaves the mark at 1, which would keep the second from being tried at
        // all.
        engine::Prefs::Get().DeleteKey("FirstTime");
        engine::Log::Clear();
        AddFirstTime(host);
        Frames(1);
        ASSERT_TRUE(Settle()) << host;
        EXPECT_FALSE(engine::Log::Contains("Token Success!")) << host;
        EXPECT_FALSE(engine::Log::Entries().empty()) << host << ": the failure is logged";
        EXPECT_EQ(engine::Prefs::Get().GetInt("FirstTime"), 1) << host;
        // Taken after the failure is logged, so the second component must add neither a request
        // nor a log entry.
        size_t logged = engine::Log::Entries().size();

        AddFirstTime(host);
        Frames(2);
        EXPECT_EQ(engine::Net::Http().Pending(), 0u) << host;
        EXPECT_EQ(engine::Log::Entries().size(), logged) << host;
    }
}

TEST_F(FirstTimeTest, AnErrorStatusCountsAsAFailure) {
    AddFirstTime(server.url() + "/elsewhere");  // the path then names no route: 404
    Frames(1);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(engine::Log::Contains("HTTP 404"));
    EXPECT_FALSE(engine::Log::Contains("Token Success!"));
}

}  // namespace
