/*
 * Drives the level and skill chooser the way a player does: opening it draws a CPU level from a
 * band and restores the skill choice, presses on items toggle skills, and continuing starts the
 * match. Results are read mostly from the preference store, where the choice is a JSON list in the
 * order of choosing and a press on an owned item leaves its own highlight string. The catalogue
 * and the home buttons are built before the panel, and whatever a test stores has to be set before
 * Open.
 */
#include <array>
#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "game/collection/DataCommon.h"
#include "game/collection/SkillManager.h"
#include "game/shell/HomeManager.h"
#include "game/shell/ShellFixture.h"
#include "game/skills/ItemSkillBase.h"
#include "game/skills/PanelChooseLevel.h"

namespace {

// The panel as the home scene holds it: eight skill items, of which 0, 2, 5 and 6 are owned, and
// the home screen listening for the band with its three level buttons.
class PanelChooseLevelTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        engine::Random::Seed(5);
        AddSoundManager();
        {
            engine::Engine::ConstructionScope scope;
            engine::GameObject* data = scene->CreateGameObject("DataCommon");
            auto* common = data->AddComponent<DataCommon>();
            skills = data->AddComponent<SkillManager>();
            skills->SetKeySaveUnlock("DataSkill");
            for (int k = 0; k < 8; ++k)
                skills->AddData(SkillData(0, "s", "", nullptr, k == 0 || k == 2 || k == 5 || k == 6));
            common->listSkins.push_back(skills);
        }
        home = scene->CreateGameObject("Home")->AddComponent<HomeManager>();
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* go = scene->CreateGameObject("Level" + std::to_string(i));
            levels[i] = go->AddComponent<engine::Image>();
            home->btnsLevel.push_back(go->AddComponent<engine::Button>());
        }
        panel = AddPanel<PanelChooseLevel>("PanelChooseLevel");
        for (int k = 0; k < 8; ++k) {
            engine::GameObject* go = panel->gameObject().CreateChild("Item" + std::to_string(k));
            auto* item = go->AddComponent<ItemSkillBase>();
            // The id equals the index, so items[k], catalogue record k and the stored id k are the
            // same skill throughout the tests.
            item->idSkill = k;
            item->imageLock = go->AddComponent<engine::Image>();
            item->imageChoose = go->CreateChild("Choose")->AddComponent<engine::Image>();
            items[k] = item;
            panel->listItemInit.push_back(item);
        }
        Frames(1);
    }

    void Open() {
        panel->OpenPanel();
        Frames(1);
    }
    void Reopen() {
        // Switches the object off directly instead of calling ClosePanel, so there is no closing
        // animation to wait for before the next opening.
        panel->gameObject().SetActive(false);
        Open();
    }
    void Press(int k) { items[k]->ChooseItemSkill(); }
    static std::string Choice() { return engine::Prefs::Get().GetString("SkillChoosed"); }
    static std::string Highlight(int k) {
        return engine::Prefs::Get().GetString("MySkill" + std::to_string(k), "-");
    }
    bool Shown(int k) const { return items[k]->imageChoose->gameObject().activeSelf(); }
    int LevelBot() const { return engine::Prefs::Get().GetInt("LevelBot", -1); }

    SkillManager* skills = nullptr;
    HomeManager* home = nullptr;
    std::array<engine::Image*, 3> levels{};
    PanelChooseLevel* panel = nullptr;
    std::array<ItemSkillBase*, 8> items{};
};

TEST_F(PanelChooseLevelTest, AFirstOpeningChoosesBandZeroAndTheFirstSkill) {
    Open();
    EXPECT_FLOAT_EQ(levels[0]->color.a, 1.f);
    EXPECT_FLOAT_EQ(levels[1]->color.a, 150.f / 255.f);
    // Band b holds the levels 3b to 3b + 2, so band 0 may give 0, 1 or 2 and the exact draw is
    // left open.
    EXPECT_TRUE(LevelBot() >= 0 && LevelBot() <= 2) << LevelBot();
    EXPECT_EQ(Choice(), R"({"listSkillChoosed":[0]})");
    for (int k = 0; k < 8; ++k) EXPECT_EQ(Shown(k), k == 0) << k;
    // Owned skills are choosable, in catalogue order; the others stay grey.
    ASSERT_EQ(panel->listItemSkill.size(), 4u);
    EXPECT_EQ(panel->listItemSkill[1]->idSkill, 2);
    EXPECT_EQ(items[1]->imageLock->color, ItemSkillBase::COLOR_LOCKED);
    EXPECT_EQ(items[2]->imageLock->color, ItemSkillBase::COLOR_UNLOCKED);
}

TEST_F(PanelChooseLevelTest, AStoredLevelIsDrawnAgainWithinItsBand) {
    // 7 / 3 = 2 in whole numbers, so the third button is the lit one and each draw must stay
    // within 6 to 8. The drawn level is stored and becomes the input of the next opening, so a
    // draw outside the band would also move the band.
    engine::Prefs::Get().SetInt("LevelBot", 7);
    std::set<int> seen;
    // Forty even draws miss one of three levels with a chance of about 3 * (2/3)^40, below one in
    // a million.
    for (int i = 0; i < 40; ++i) {
        Reopen();
        EXPECT_FLOAT_EQ(levels[2]->color.a, 1.f);
        seen.insert(LevelBot());
    }
    EXPECT_EQ(seen, (std::set<int>{6, 7, 8}));
}

TEST_F(PanelChooseLevelTest, PressesToggleSkillsInTheOrderChosen) {
    Open();
    struct Step {
        int press;
        const char* stored;
        const char* highlight;
    };
    // Each step starts from the list the previous one left, beginning with [0] from the first
    // opening. Removing 0 closes the gap, and choosing it again puts it at the end: [0,5,2], then
    // [5,2], then [5,2,0].
    const std::vector<Step> steps = {
        {5, R"({"listSkillChoosed":[0,5]})", "5/True"},
        {2, R"({"listSkillChoosed":[0,5,2]})", "2/True"},
        {0, R"({"listSkillChoosed":[5,2]})", "0/False"},
        {0, R"({"listSkillChoosed":[5,2,0]})", "0/True"},
        // A fourth is refused, and its item says so.
        {6, R"({"listSkillChoosed":[5,2,0]})", "6/False"},
    };
    for (const Step& s : steps) {
        Press(s.press);
        EXPECT_EQ(Choice(), s.stored) << "press " << s.press;
        EXPECT_EQ(Highlight(s.press), s.highlight);
        EXPECT_EQ(Shown(s.press), std::string(s.highlight).ends_with("True"));
    }
    // The next opening shows the same choice.
    Reopen();
    EXPECT_EQ(Choice(), R"({"listSkillChoosed":[5,2,0]})");
    for (int k = 0; k < 8; ++k) EXPECT_EQ(Shown(k), k == 0 || k == 2 || k == 5) << k;
}

TEST_F(PanelChooseLevelTest, ALockedItemIsSilentAndChangesNothing) {
    Open();
    // Counted after Open, because opening a panel plays a tap of its own.
    const int taps = Taps();
    Press(3);
    EXPECT_EQ(Taps(), taps);
    EXPECT_EQ(Choice(), R"({"listSkillChoosed":[0]})");
    EXPECT_FALSE(engine::Prefs::Get().HasKey("MySkill3"));
    EXPECT_FALSE(Shown(3));
}

TEST_F(PanelChooseLevelTest, ASkillBoughtWhileClosedIsChoosableAtTheNextOpening) {
    Open();
    skills->SetUnlock(3);
    Press(3);
    // Owning the skill is not enough: the choosable list is rebuilt at opening, so this press
    // still counts as one on a locked item.
    EXPECT_EQ(Choice(), R"({"listSkillChoosed":[0]})");
    Reopen();
    EXPECT_EQ(panel->listItemSkill.size(), 5u);
    Press(3);
    EXPECT_EQ(Choice(), R"({"listSkillChoosed":[0,3]})");
    EXPECT_TRUE(Shown(3));
}

TEST_F(PanelChooseLevelTest, AnUnreadableChoiceStartsAgainFromTheFirstSkill) {
    // The array is cut off before its closing bracket, so it does not parse; the highlight for
    // item 2 is malformed as well and must not light it.
    engine::Prefs::Get().SetString("SkillChoosed", "[0,1");
    engine::Prefs::Get().SetString("MySkill2", "two/maybe");
    Open();
    EXPECT_EQ(Choice(), R"({"listSkillChoosed":[0]})");
    EXPECT_FALSE(Shown(2));
    EXPECT_TRUE(engine::Log::Contains("starting again from the first skill"));
}

TEST_F(PanelChooseLevelTest, ContinueStoresTheModeStopsTheMusicAndLoadsTheMatch) {
    bool loaded = false;
    engine->sceneManager().RegisterScene("Game", [&](engine::Scene&) { loaded = true; });
    panel->gameModeToStart = GameMode::Tournament;
    Open();
    SoundManager* sm = SoundManager::s_Instance();
    sm->PlaySound(SoundType::BG, true);
    panel->ContinueToStartGame();
    Frames(3);
    EXPECT_EQ(GameConfig::GetGameMode(), GameMode::Tournament);
    EXPECT_FALSE(sm->musicMainSource->IsPlaying());
    EXPECT_TRUE(loaded);
}

}  // namespace
