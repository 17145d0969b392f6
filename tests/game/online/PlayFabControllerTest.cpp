// The profile controller against the real backend on loopback, and offline.
#include "engine/net/DeviceId.h"
#include "tests/game/online/OnlineFixture.h"

namespace {

// The profile is read back from the preferences, not from the controller's memory, so it shows
// what the next run would load. The optional lets a test assert that a profile was stored before
// it looks inside.
std::optional<PlayFabUserData> StoredProfile() {
    return engine::json::FromJson<PlayFabUserData>(engine::Prefs::Get().GetString("LOCAL_USER_DATA"));
}

// The backend is a member and the fixture is built anew for every test, so accounts, sessions and
// user data start empty and a test may compare exact row counts.
class PlayFabOnlineTest : public OnlineTest {
  protected:
    void SetUp() override {
        OnlineTest::SetUp();
        UseBackend(server);
    }
    // The name the backend holds for an account (none when never named).
    std::optional<std::string> BackendName(const std::string& account) {
        return server.service().DisplayName(account);
    }
    // Starts a controller and waits until its login and what follows it have finished.
    PlayFabController* StartLoggedIn(const std::string& gameCenterId = "device-1") {
        // The wait has two stages. A filled accountCustomID marks the login's answer, and Settle
        // then lets the requests that follow it, such as the naming, finish. Both are EXPECTs, so
        // after a timeout the test still gets its controller, possibly with an empty account id.
        PlayFabController* c = AddController(gameCenterId);
        EXPECT_TRUE(RunUntil([c] { return !c->accountCustomID.empty(); })) << "login";
        EXPECT_TRUE(Settle());
        return c;
    }

    TestBackend server;
};

TEST_F(PlayFabOnlineTest, AFirstOnlineRunNamesThePlayerAfterTheAccountOnTheBackendAndOnTheDevice) {
    std::vector<std::string> names;
    // Registered before the controller exists, so that the name change made during the login is
    // caught.
    EventDispatcher::Instance().RegisterListener(EventID::ChangeDisPlayName, [&](const std::any& a) {
        names.push_back(std::any_cast<std::string>(a));
    });
    // With an empty game center id the controller falls back on the device's identifier, which is
    // what the first checks compare.
    PlayFabController* c = StartLoggedIn("");

    // Logged in with the device's identifier: the keyed hash, never the machine's own.
    EXPECT_EQ(c->customDeviceID(), engine::DeviceId::Get());
    // Where no machine id can be read, the comparison with DeviceId::Get() above is the one that
    // remains.
    if (std::string machine = engine::DeviceId::ReadMachineId(); !machine.empty()) {
        EXPECT_EQ(c->customDeviceID(), engine::DeviceId::Derive(machine, "Pitchside"));
        EXPECT_NE(c->customDeviceID(), machine);
    }
    // The name checks below compare against this id. If it were empty, the empty name of a default
    // profile would match it and the test would prove nothing.
    ASSERT_FALSE(c->accountCustomID.empty());
    EXPECT_EQ(BackendName(c->accountCustomID), c->accountCustomID);
    EXPECT_EQ(c->currentPlayer->userName, c->accountCustomID);
    ASSERT_TRUE(StoredProfile());
    EXPECT_EQ(StoredProfile()->userName, c->accountCustomID);
    // Comparing the whole vector also catches a second event for the same rename.
    EXPECT_EQ(names, std::vector<std::string>{c->accountCustomID});
    EXPECT_FALSE(c->isLoging());
}

TEST_F(PlayFabOnlineTest, AStoredNameIsNotRenamedByTheLogin) {
    // Stored before the controller is created, because it loads the profile when it starts. The
    // fifth argument, 2, is the avatar checked below.
    engine::Prefs::Get().SetString("LOCAL_USER_DATA",
                                   engine::json::ToJson(PlayFabUserData("Alice", "", 0, -1, 2, 0, 0)));
    PlayFabController* c = StartLoggedIn();
    EXPECT_EQ(c->currentPlayer->userName, "Alice");
    EXPECT_EQ(c->currentPlayer->userPublisherData.idAvatar, 2);
    // No name at all on the backend shows that the login left the account unnamed and did not
    // upload "Alice" either.
    EXPECT_EQ(BackendName(c->accountCustomID), std::nullopt);
    EXPECT_EQ(c->GetNamePlayer(), "Alice");
}

TEST_F(PlayFabOnlineTest, AnUnreadableStoredProfileIsNamedAfterTheAccountAndReplaced) {
    // The text breaks off after the key, so it cannot be parsed. Unlike on a first run the
    // preference exists, yet the controller has to end up in the same state.
    engine::Prefs::Get().SetString("LOCAL_USER_DATA", "{\"userName\": ");
    PlayFabController* c = StartLoggedIn();
    ASSERT_FALSE(c->accountCustomID.empty());
    EXPECT_EQ(c->currentPlayer->userName, c->accountCustomID);
    EXPECT_EQ(BackendName(c->accountCustomID), c->accountCustomID);
    ASSERT_TRUE(StoredProfile());
    EXPECT_EQ(StoredProfile()->userName, c->accountCustomID);
}

TEST_F(PlayFabOnlineTest, ALoginWhileOneIsOutstandingIsIgnoredWithItsCallbacks) {
    // Passing false keeps the controller from logging in by itself, so the two Login calls below
    // are the only ones.
    PlayFabController* c = AddController("device-1", false);
    Frames(2);  // started, waiting for isLoginSNS
    int firstDone = 0, secondDone = 0, secondFail = 0;
    c->Login([&] { ++firstDone; });
    EXPECT_TRUE(c->isLoging());
    // This call is dropped as a whole: neither its success nor its failure callback runs, so a
    // caller cannot wait for one of them.
    c->Login([&] { ++secondDone; }, [&] { ++secondFail; });
    ASSERT_TRUE(RunUntil([&] { return firstDone > 0; }));
    // Gives a second login, had one been sent, the time to arrive before the counts are read.
    Settle();
    EXPECT_EQ(firstDone, 1);
    EXPECT_EQ(secondDone + secondFail, 0);
    EXPECT_EQ(server.db().Query("SELECT COUNT(*) FROM sessions")[0][0], "1");
}

TEST_F(PlayFabOnlineTest, NeverLogsInWhileIsLoginSnsIsFalse) {
    PlayFabController* c = AddController("device-1", false);
    Frames(30);
    // The three checks cover a login under way, a request still queued and one that already
    // reached the backend.
    EXPECT_FALSE(c->isLoging());
    EXPECT_EQ(engine::Net::Http().Pending(), 0u);
    EXPECT_TRUE(server.db().Query("SELECT id FROM accounts").empty());
}

TEST_F(PlayFabOnlineTest, AnAvatarIsStoredLocallyAndPublishedUnlessItIsMinusOne) {
    PlayFabController* c = StartLoggedIn();
    int reloads = 0;
    EventDispatcher::Instance().RegisterListener(EventID::ReloadLeaderboard,
                                                 [&](const std::any&) { ++reloads; });
    // Reads the row from the database itself and asks for public rows alone, so data stored as
    // private would count as unpublished. No row gives an empty string.
    auto published = [&] {
        auto rows =
            server.db().Query("SELECT value FROM user_data WHERE key = 'USER_INFO' AND is_public = 1");
        return rows.empty() ? std::string() : *rows[0][0];
    };

    // -1 goes into the local profile but is not sent. Settling first matters, since an upload
    // still on its way would otherwise be missed.
    c->UpdateUserData(-1);
    Settle();
    EXPECT_EQ(StoredProfile()->userPublisherData.idAvatar, -1);
    EXPECT_EQ(published(), "");
    EXPECT_EQ(reloads, 0);

    c->UpdateUserData(5);
    Settle();
    EXPECT_EQ(StoredProfile()->userPublisherData.idAvatar, 5);
    // The text is compared exactly, so the order of the fields counts too. The three zeros come
    // from a profile without any matches.
    EXPECT_EQ(published(), R"({"idAvatar":5,"numOfWin":0,"numOfLose":0,"userScore":0})");
    EXPECT_EQ(reloads, 1);
}

TEST_F(PlayFabOnlineTest, UserDataWrittenByOneAccountIsReadByAnother) {
    PlayFabController* a = StartLoggedIn("device-a");
    a->UpdateUserData(7);
    Settle();
    // A copy is needed because the second login overwrites accountCustomID.
    std::string accountA = a->accountCustomID;

    // Another player on another device: a new client and a new login.
    Backend::Install(std::make_unique<HttpBackendClient>(server.url()));
    a->gameCenterId = "device-b";
    a->Login();
    // Waiting for a filled accountCustomID would end at once here, as it still holds the first
    // account's id. The end of the login is awaited instead.
    ASSERT_TRUE(RunUntil([&] { return !a->isLoging(); }));
    Settle();
    ASSERT_NE(a->accountCustomID, accountA);

    std::vector<std::string> got;
    EventDispatcher::Instance().RegisterListener(
        EventID::GetDataUser, [&](const std::any& v) { got.push_back(std::any_cast<std::string>(v)); });
    // The answer comes in two parts: the event carries the account id, and the data itself is
    // found in playerInfo under that id.
    a->GetUserTitleData(accountA);
    Settle();
    EXPECT_EQ(got, std::vector<std::string>{accountA});
    EXPECT_EQ(a->playerInfo[accountA], R"({"idAvatar":7,"numOfWin":0,"numOfLose":0,"userScore":0})");

    // An account with no records answers with none.
    a->GetUserTitleData(a->accountCustomID);
    Settle();
    EXPECT_TRUE(engine::Log::Contains("No user data available"));
}

TEST_F(PlayFabOnlineTest, StatisticsRoundTripAndAnEmptyReadIsLogged) {
    PlayFabController* c = StartLoggedIn();
    bool written = false;
    c->SubmitScoreToLeaderboard("wins", 7, [&] { written = true; });
    c->SetUserStatistic({{"goals", 21}, {"losses", 2}});
    Settle();
    EXPECT_TRUE(written);

    std::map<std::string, int> read;
    c->GetPlayerStatistics({"wins", "goals", "unknown"},
                           [&](const std::map<std::string, int>& m) { read = m; });
    Settle();
    // Of the three names asked for, "unknown" is left out of the map and not reported as 0.
    EXPECT_EQ(read, (std::map<std::string, int>{{"goals", 21}, {"wins", 7}}));

    // With nothing found the callback must not run at all, not even with an empty map; the log
    // line is the only sign.
    c->GetPlayerStatistics({"unknown"},
                           [&](const std::map<std::string, int>&) { FAIL() << "no statistics"; });
    Settle();
    EXPECT_TRUE(engine::Log::Contains("No static user data available"));
}

TEST_F(PlayFabOnlineTest, ARefusedRenameRunsGotErrorAndKeepsTheLocalName) {
    PlayFabController* c = StartLoggedIn();
    std::string before = c->currentPlayer->userName;
    int done = 0, errors = 0;
    // The backend refuses this name of 26 characters. Both the name in memory and the stored one
    // must then stay as they were.
    c->SetPlayerDisplayInfo(
        std::string(26, 'x'), [&] { ++done; }, [&] { ++errors; });
    Settle();
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(c->currentPlayer->userName, before);
    EXPECT_EQ(StoredProfile()->userName, before);

    // The same controller accepts a valid name afterwards, so a refusal leaves nothing behind that
    // blocks the next rename.
    c->SetPlayerDisplayInfo("Striker", [&] { ++done; });
    Settle();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(BackendName(c->accountCustomID), "Striker");
    EXPECT_EQ(StoredProfile()->userName, "Striker");
}

TEST_F(PlayFabOnlineTest, BackendRefusalsAreLoggedWithTheirTexts) {
    PlayFabController* c = StartLoggedIn();
    // Cleared so that messages from the login cannot satisfy the checks below.
    engine::Log::Clear();
    // Four requests that the backend refuses are sent together. None has an error callback, so the
    // log is where their failures show.
    c->SetUserStatistic({{"bad name", 1}});
    c->SetUserData({{"bad key", "v"}});
    c->LinkToFacebookAccount("");
    c->GetPlayerStatistics({"bad name"});
    Settle();
    EXPECT_TRUE(engine::Log::Contains("Got error setting user statistics. "));
    EXPECT_TRUE(engine::Log::Contains("Got error setting user data"));
    EXPECT_TRUE(engine::Log::Contains("Got error LinkFacebookAccount : "));
    EXPECT_TRUE(engine::Log::Contains("Got error getting user statistics", engine::LogLevel::Error));
}

// ---- offline -------------------------------------------------------------------------------------

class PlayFabOfflineTest : public OnlineTest {
  protected:
    void SetUp() override {
        OnlineTest::SetUp();
        // Kept so that tests can read how many requests the client was asked to make.
        offline = UseOffline();
    }
    OfflineBackendClient* offline = nullptr;
};

TEST_F(PlayFabOfflineTest, AFirstRunOfflineKeepsTheDefaultProfileAndStoresNothing) {
    int failed = 0;
    PlayFabController* c = AddController("device-1", false);
    Frames(2);
    // The success callback may be null; the failure callback ends the wait below.
    c->Login(nullptr, [&] { ++failed; });
    ASSERT_TRUE(RunUntil([&] { return failed > 0; }));
    EXPECT_TRUE(engine::Log::Contains(std::string("Error logging in player with custom ID: ") +
                                      OfflineBackendClient::ERROR_MESSAGE));
    EXPECT_EQ(c->currentPlayer->userName, "");
    EXPECT_EQ(c->currentPlayer->userPublisherData.idAvatar, 0);
    // The key itself is checked, because reading the profile could not tell an absent one from an
    // unreadable one.
    EXPECT_FALSE(engine::Prefs::Get().HasKey("LOCAL_USER_DATA"));
    EXPECT_FALSE(c->isLoging());
}

TEST_F(PlayFabOfflineTest, ANameSetOfflineIsStoredLocallyOnlyAndNothingIsSent) {
    PlayFabController* c = AddController();
    // Both conditions are needed. Before the login starts isLoging is already false, and while it
    // is outstanding the request count is already 1.
    ASSERT_TRUE(RunUntil([&] { return offline->requests == 1 && !c->isLoging(); }));  // the failed login
    c->SetPlayerDisplayInfo("Nomad");
    c->SetPlayerDisplayInfo("");  // no event, no change
    c->SetUserData({{"k", "v"}});
    c->SubmitScoreToLeaderboard("wins", 1);
    Settle();
    Frames(2);
    // The empty name did not overwrite "Nomad", and after four more calls the request count is
    // still the 1 of the failed login.
    EXPECT_EQ(StoredProfile()->userName, "Nomad");
    EXPECT_EQ(offline->requests, 1) << "only the login was ever attempted";
}

TEST_F(PlayFabOfflineTest, SyncToLocalReloadsTheStoredProfile) {
    PlayFabController* c = AddController("device-1", false);
    Frames(2);
    // Written after the controller has started, so its memory still holds the default profile and
    // the values below can only come from SyncToLocal.
    engine::Prefs::Get().SetString("LOCAL_USER_DATA",
                                   engine::json::ToJson(PlayFabUserData("Bo", "", 0, -1, 3, 1, 2)));
    c->SyncToLocal();
    EXPECT_EQ(c->currentPlayer->userName, "Bo");
    EXPECT_EQ(c->currentPlayer->userPublisherData.numOfLose, 2);
    // Shows where the constructor's numbers go: 0 is the id, -1 the score, then avatar 3, 1 win
    // and 2 losses.
    EXPECT_EQ(Stored(),
              R"({"userName":"Bo","playfabID":"","score":-1,"id":0,"userPublisherData":{"idAvatar":3,)"
              R"("numOfWin":1,"numOfLose":2,"userScore":0}})");
}

}  // namespace
