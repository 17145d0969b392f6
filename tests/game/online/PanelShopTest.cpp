// The shop's profile header: filled from the profile whenever the panel opens, renamed locally.
#include "game/online/PanelShop.h"

#include "game/collection/DataCommon.h"
#include "tests/game/online/OnlineFixture.h"

namespace {

// Builds a closed panel wired to three widgets, with four avatars and the offline backend. A test
// first stores a profile and adds the controller if it needs one, then opens the panel, since
// opening is what fills the widgets.
class PanelShopTest : public OnlineTest {
  protected:
    void SetUp() override {
        OnlineTest::SetUp();
        UseOffline();
        {
            engine::Engine::ConstructionScope scope;
            auto* data = scene->CreateGameObject("DataCommon")->AddComponent<DataCommon>();
            for (int i = 0; i < 4; ++i)
                data->listAvatar.push_back(engine::MakeSprite("avatar_" + std::to_string(i)));
            engine::GameObject* go = scene->CreateGameObject("PanelShop");
            panel = go->AddComponent<PanelShop>();
            panel->userAvatar = go->CreateChild("Avatar")->AddComponent<engine::Image>();
            panel->userName = go->CreateChild("Name")->AddComponent<engine::Text>();
            panel->ip = go->CreateChild("NameField")->AddComponent<engine::InputField>();
            // Starting inactive makes the first Open() a real change of state, after the test has
            // prepared the profile.
            go->SetActive(false);
        }
    }
    void Open() {
        panel->gameObject().SetActive(true);
        Frames(1);
    }
    void Close() {
        panel->gameObject().SetActive(false);
        Frames(1);
    }
    std::string Shown() const { return panel->userName->text; }

    PanelShop* panel = nullptr;
};

TEST_F(PanelShopTest, OpeningShowsTheProfilesNameAndAvatarAndARenameShowsAtTheNextOpening) {
    // Stored before the controller exists, so that it finds the record when it starts. The fifth
    // argument is the avatar index: 3 picks the last of the four sprites.
    engine::Prefs::Get().SetString("LOCAL_USER_DATA",
                                   engine::json::ToJson(PlayFabUserData("Ada", "", 0, -1, 3, 0, 0)));
    AddController("device-1", false);
    Frames(2);
    Open();
    EXPECT_EQ(Shown(), "Ada");
    EXPECT_EQ(panel->ip->text(), "Ada");
    EXPECT_EQ(panel->userAvatar->sprite, DataCommon::s_Instance()->listAvatar[3]);

    panel->setName("Grace");
    EXPECT_EQ(Shown(), "Ada") << "the widgets are not refreshed by the rename itself";
    EXPECT_EQ(engine::json::FromJson<PlayFabUserData>(Stored())->userName, "Grace");
    EXPECT_EQ(engine::Net::Http().Pending(), 0u) << "nothing is sent";
    // The widgets are filled on opening, so the panel has to be closed before it can show the new
    // name.
    Close();
    Open();
    EXPECT_EQ(Shown(), "Grace");
}

TEST_F(PanelShopTest, FinishingAnEditOfTheNameFieldRenamesWithoutALengthLimit) {
    AddController("device-1", false);
    Frames(2);
    Open();
    const std::string typed = "A name far longer than any backend would take";
    panel->ip->SetText(typed);
    // The event is raised by hand with the same text, as the end of an edit would. All 45
    // characters must reach both the profile in memory and the stored record.
    panel->ip->onEndEdit.Invoke(typed);
    EXPECT_EQ(PlayFabController::s_Instance()->currentPlayer->userName, typed);
    EXPECT_EQ(engine::json::FromJson<PlayFabUserData>(Stored())->userName, typed);
}

// With no controller added there is no current profile, so neither opening nor renaming may touch
// the widget or create a record.
TEST_F(PanelShopTest, WithoutAProfileNothingChanges) {
    panel->userName->text = "placeholder";
    Open();
    panel->setName("Nobody");
    EXPECT_EQ(Shown(), "placeholder");
    EXPECT_FALSE(engine::Prefs::Get().HasKey("LOCAL_USER_DATA"));
}

// The index is -1 here, below the valid 0 to 3. The name must still be filled in, so a bad avatar
// does not stop the rest of the header.
TEST_F(PanelShopTest, AnAvatarOutsideTheListLeavesThePictureAsItIs) {
    engine::Prefs::Get().SetString("LOCAL_USER_DATA",
                                   engine::json::ToJson(PlayFabUserData("Ada", "", 0, -1, -1, 0, 0)));
    AddController("device-1", false);
    Frames(2);
    auto before = engine::MakeSprite("before");
    // Set while the panel is closed, so any write to the picture during opening would show.
    panel->userAvatar->sprite = before;
    Open();
    EXPECT_EQ(panel->userAvatar->sprite, before);
    EXPECT_EQ(Shown(), "Ada");
}

}  // namespace
