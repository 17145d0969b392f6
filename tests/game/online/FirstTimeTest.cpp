// The installation's one registration with the promotion server.
#include "game/online/FirstTime.h"

#include "tests/game/online/OnlineFixture.h"

namespace {

class FirstTimeTest : public OnlineTest {
  protected:
    FirstTime* AddFirstTime(const std::string& host) {
        engine::Engine::ConstructionScope scope;
        auto* f = scene->CreateGameObject("FirstTime")->AddComponent<FirstTime>();
        f->add_id = 42;
        f->promotionHost = host;
        return f;
    }
    int Registrations() {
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
    Settle();
    EXPECT_EQ(Registrations(), 1);
}

TEST_F(FirstTimeTest, AFailedAttemptIsLoggedAndNeverRetried) {
    // Nothing listens there: the one attempt fails as without a network.
    std::string nowhere = "http://127.0.0.1:1";
    AddFirstTime(nowhere);
    Frames(1);
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(engine::Log::Contains("Token Success!"));
    EXPECT_EQ(engine::Prefs::Get().GetInt("FirstTime"), 1);
    size_t logged = engine::Log::Entries().size();

    AddFirstTime(nowhere);
    Frames(2);
    EXPECT_EQ(engine::Net::Http().Pending(), 0u);
    EXPECT_EQ(engine::Log::Entries().size(), logged);
}

TEST_F(FirstTimeTest, AnErrorStatusCountsAsAFailure) {
    AddFirstTime(server.url() + "/elsewhere");  // the path then names no route: 404
    Frames(1);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(engine::Log::Contains("HTTP 404"));
    EXPECT_FALSE(engine::Log::Contains("Token Success!"));
}

}  // namespace
