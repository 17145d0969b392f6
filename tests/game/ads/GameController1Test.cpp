// Push registration at start-up and what the handlers log.
#include "game/ads/GameController1.h"

#include "game/ads/LocalPushClient.h"
#include "tests/game/online/OnlineFixture.h"

namespace {

// Puts a LocalPushClient behind the push interface and keeps a raw pointer to it, so a test can
// inspect what the controller set up and also play the service's events into the handlers.
class GameController1Test : public OnlineTest {
  protected:
    void SetUp() override {
        OnlineTest::SetUp();
        auto local = std::make_unique<LocalPushClient>();
        // The pointer is taken before the move: afterwards `local` is null and Install has been
        // handed the ownership, so `client` is a borrowed view that must not be deleted here.
        client = local.get();
        push::Install(std::move(local));
    }
    // Undoes SetUp in reverse order, the push client before the base fixture. `client` must not be
    // used after this.
    void TearDown() override {
        push::Install(nullptr);
        OnlineTest::TearDown();
    }
    void Start() {
        {
            // appId is filled in while the construction scope is still open, and the inner braces
            // close the scope before the first frame runs.
            engine::Engine::ConstructionScope scope;
            scene->CreateGameObject("GameController1")->AddComponent<GameController1>()->appId = "push-app";
        }
        // The service answers the outcomes in the frame after the start.
        Frames(2);
    }
    // The log's texts from `from` on.
    static std::vector<std::string> Lines(size_t from = 0) {
        // `from` is a count of log entries taken earlier. If nothing was written since, the loop
        // does not run and the result is empty.
        std::vector<std::string> out;
        const auto& entries = engine::Log::Entries();
        for (size_t i = from; i < entries.size(); ++i) out.push_back(entries[i].text);
        return out;
    }
    LocalPushClient* client = nullptr;
};

TEST_F(GameController1Test, StartRegistersSetsAndClearsTriggersAndSendsTheOutcomes) {
    // The field is static and outlives a controller, so a stale text is planted to prove that the
    // start clears it.
    GameController1::extraMessage = "left from before";
    Start();
    EXPECT_EQ(GameController1::extraMessage, "");
    EXPECT_TRUE(client->initialised());
    EXPECT_EQ(client->inFocusDisplaying(), push::DisplayType::Notification);
    EXPECT_FALSE(client->inAppMessagesPaused());
    EXPECT_TRUE(client->triggers().empty()) << "every trigger added is removed again";
    EXPECT_TRUE(engine::Log::Contains("Trigger key: key value: value"));

    // Three outcomes have callbacks; each writes five lines.
    auto lines = Lines();
    // The name is the third of an outcome's five lines, so the others are read relative to it: the
    // attribution two before, the notification ids one before, the value two after. The bounds are
    // asserted first because the iterator arithmetic would otherwise leave the vector.
    for (const char* name : {"normal_2", "unique_2", "value_2"}) {
        auto it = std::find(lines.begin(), lines.end(), name);
        ASSERT_NE(it, lines.end()) << name;
        ASSERT_GE(it - lines.begin(), 2);
        EXPECT_EQ(*(it - 2), "UNATTRIBUTED") << name;
        EXPECT_EQ(*(it - 1), "") << name << ": no notification ids";
        ASSERT_LT(it + 2, lines.end());
        EXPECT_EQ(*(it + 2), std::string(name) == "value_2" ? "3.2" : "0") << name;
    }
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "normal_1"), 0) << "no callback, nothing written";
}

TEST_F(GameController1Test, HandlersLogTheirTextsAndSetTheExtraMessage) {
    Start();
    struct Case {
        const char* what;
        std::function<void()> deliver;
        std::vector<std::string> logged;
        std::string extraMessage;
    };
    // std::nullopt means no additional data and takes the handlers' "== null" branch. `withData`
    // takes the other one, where the map's sorted keys fix the order in the expected JSON.
    push::Notification plain{push::DisplayType::InAppAlert, {"Hello", std::nullopt}};
    push::Notification withData{
        push::DisplayType::Notification,
        {"Goal!", std::map<std::string, nlohmann::json>{{"match", 3}, {"team", "red"}}}};
    // Each case pairs one delivery with the exact lines it must log and the text it must leave in
    // extraMessage. The lambdas hold both notifications by reference, so these have to outlive the
    // table, as they do here.
    const std::vector<Case> cases{
        {"received, no data",
         [&] { client->DeliverNotification(plain); },
         {"GameControllerExample:HandleNotificationReceived: Hello", "displayType: InAppAlert",
          "[HandleNotificationReceived] Additional Data == null"},
         "Notification received with text: Hello"},
        {"received with data",
         [&] { client->DeliverNotification(withData); },
         {"GameControllerExample:HandleNotificationReceived: Goal!", "displayType: Notification",
          R"([HandleNotificationReceived] message Goal!, additionalData: {"match":3,"team":"red"})"},
         "Notification received with text: Goal!"},
        {"opened",
         [&] {
             client->OpenNotification({withData, {}});
         },
         {"GameControllerExample:HandleNotificationOpened: Goal!",
          R"([HandleNotificationOpened] message Goal!, additionalData: {"match":3,"team":"red"})"},
         "Notification opened with text: Goal!"},
        {"opened by a button",
         [&] {
             // A button id changes just the message: the log is that of a plain opening, but
             // extraMessage names the button instead of the notification's text.
             client->OpenNotification({plain, {std::string("play")}});
         },
         {"GameControllerExample:HandleNotificationOpened: Hello",
          "[HandleNotificationOpened] Additional Data == null"},
         "Pressed ButtonId: play"},
        {"in-app click",
         [&] {
             client->ClickInAppMessage({"buy", "https://example.com", true, false});
         },
         {"In-App Message Clicked: \nClick Name: buy\nClick Url: https://example.com\nFirst Click: True\n"
          "Closes Message: False"},
         "In-App Message Clicked: \nClick Name: buy\nClick Url: https://example.com\nFirst Click: True\n"
         "Closes Message: False"},
        {"permission",
         [&] {
             // The first status is the old one and the second the new one, which the "from" and
             // "to" lines confirm.
             client->ChangePermission(
                 {{push::PermissionStatus::NotDetermined}, {push::PermissionStatus::Authorized}});
         },
         {"PERMISSION stateChanges.from.status: NotDetermined",
          "PERMISSION stateChanges.to.status: Authorized"},
         ""},
        {"subscription",
         [&] {
             client->ChangeSubscription({{"", false}, {"user-7", true}});
         },
         {R"(SUBSCRIPTION stateChanges: {"from":{"subscribed":false,"userId":""},"to":{"subscribed":true,"userId":"user-7"}})",
          "SUBSCRIPTION stateChanges.to.userId: user-7", "SUBSCRIPTION stateChanges.to.subscribed: True"},
         ""},
        {"e-mail",
         [&] {
             // The old state has neither id nor address, so its line ends in the bare separator ",
             // ".
             client->ChangeEmailSubscription({{"", ""}, {"e-1", "a@example.com"}});
         },
         {"EMAIL stateChanges.from.status: , ", "EMAIL stateChanges.to.status: e-1, a@example.com"},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Keeps one case's text from passing for the next one's. The last three cases expect an
        // empty message and depend on this.
        GameController1::extraMessage.clear();
        // Counted after the start and before the delivery, so an extra line fails the comparison
        // just as a missing one does.
        size_t from = engine::Log::Entries().size();
        c.deliver();
        EXPECT_EQ(Lines(from), c.logged);
        EXPECT_EQ(GameController1::extraMessage, c.extraMessage);
    }
}

}  // namespace
