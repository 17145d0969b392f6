// The versus set-up: what each side wears and fires, read from its own record with defaults for
// what is missing or bad, and the panel that picks it among the items the player owns without
// touching the collection's selection or the single player's skills.
#include "MatchFixture.h"
#include "game/collection/DataCommon.h"
#include "game/collection/HeadSkinManager.h"
#include "game/collection/ShoeSkinManager.h"
#include "game/match/CharacterSkin.h"
#include "game/match/Head.h"
#include "game/match/Shoe.h"
#include "game/match/VersusSetup.h"
#include "game/shell/HomeManager.h"
#include "game/skills/ItemSkillBase.h"
#include "game/skills/PanelChooseLevel.h"
#include "game/skills/PanelVersusSetup.h"

namespace {

constexpr int L = PanelVersusSetup::LEFT;
constexpr int R = PanelVersusSetup::RIGHT;

// Heads 0, 2 and 5 owned with 2 selected, shoes 0 and 3 owned with 3 selected, skills 0, 3, 4 and
// 6 owned; the catalogues read this when they are made, with the first scene.
class VersusSetupTest : public MatchTest {
  protected:
    void SetUp() override {
        MatchTest::SetUp();
        Store("DataCharacter", 2, {0, 2, 5}, 10);
        Store("DataShoes", 3, {0, 3}, 9);
        Store("DataSkill", 0, {0, 3, 4, 6}, 8);
        engine::Prefs::Get().SetString(GameConfig::DATA_SKILL_CHOOSED, kSinglePlayerSkills);
        rt->engine.sceneManager().LoadScene("Home");
        Frames(2);
    }
    static void Store(const std::string& key, int index, std::initializer_list<int> owned, int count) {
        engine::json::Value data = engine::json::Value::array();
        for (int i = 0; i < count; ++i)
            data.push_back({{"m_IsUnlocked", std::find(owned.begin(), owned.end(), i) != owned.end()}});
        engine::Prefs::Get().SetString(key, engine::json::Dump({{"Index", index}, {"Data", data}}));
    }
    static HeadSkinManager* Heads() { return DataCommon::s_Instance()->GetSkinByType<HeadSkinManager>(); }
    static ShoeSkinManager* Shoes() { return DataCommon::s_Instance()->GetSkinByType<ShoeSkinManager>(); }
    static VersusSetup Setup(VersusSide left, VersusSide right) {
        return {std::move(left), std::move(right)};
    }
    static constexpr const char* kSinglePlayerSkills = R"({"listSkillChoosed":[6]})";
};

TEST_F(VersusSetupTest, AMissingOrBadRecordFallsBackToTheDefaultsMemberByMember) {
    const VersusSetup defaults = Setup({2, 3, {0}}, {3, 3, {0}});
    EXPECT_EQ(VersusSetup::Defaults(), defaults) << "left: the selection; right: the next head after it";
    struct Case {
        const char* text;
        bool owned;
        VersusSetup expected;
        const char* log;
    } cases[] = {
        {"", true, defaults, "nothing stored"},
        {"not json", true, defaults, "is not a set-up"},
        {"[1,2]", false, defaults, "is not a set-up"},
        {R"({"left":{"head":"5"}})", false, defaults, "is not a set-up"},
        {R"({"left":{"head":5,"shoe":0,"skills":[6,4]},"right":{"head":0,"shoe":3,"skills":[]}})", true,
         Setup({5, 0, {6, 4}}, {0, 3, {}}), nullptr},
        // Unknown, repeated and a fourth skill are left out; a side without skills takes the default.
        {R"({"left":{"head":99,"shoe":-1,"skills":[9,4,4,0,6,3]},"right":{"head":2,"shoe":0}})", false,
         Setup({2, 3, {4, 0, 6}}, {2, 0, {0}}), "left head 99 cannot be worn"},
        // Not owned: bad for the panel on the left; the right side may wear what the CPU wears,
        // though its skills must be owned...
        {R"({"left":{"head":1,"shoe":1,"skills":[1,0]},"right":{"head":1,"shoe":0,"skills":[7]}})", true,
         Setup({2, 3, {0}}, {1, 0, {}}), "right skill 7 cannot be used"},
        // ...but worn in the match, so a replay plays the same where less is owned.
        {R"({"left":{"head":1,"shoe":1,"skills":[1,0]},"right":{"head":1,"shoe":0,"skills":[7]}})", false,
         Setup({1, 1, {1, 0}}, {1, 0, {7}}), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::Log::Clear();
        EXPECT_EQ(VersusSetup::Parse(c.text, c.owned), c.expected);
        if (c.log) {
            EXPECT_TRUE(engine::Log::Contains(c.log)) << c.log;
        }
    }
}

TEST_F(VersusSetupTest, ThePanelPicksOwnedItemsLeftTheCpusItemsRightAndLeavesTheSinglePlayersChoicesAlone) {
    auto* home = engine::FindObjectOfType<HomeManager>();
    ASSERT_NE(home, nullptr);
    auto* level = static_cast<PanelChooseLevel*>(home->panelChooseLevel.get());
    auto* panel = static_cast<PanelVersusSetup*>(home->panelVersusSetup.get());
    ASSERT_TRUE(level && panel);
    level->OpenPanel();
    Frames(1);
    level->ButtonVersus();
    Frames(1);
    ASSERT_TRUE(panel->gameObject().activeInHierarchy());
    EXPECT_EQ(panel->m_Setup, VersusSetup::Defaults());

    // The left arrows go round the owned items only, the right ones round the CPU's too.
    struct Step {
        void (PanelVersusSetup::*cycle)(int, int);
        int side, step, head, shoe;
    } steps[] = {{&PanelVersusSetup::CycleHead, R, 1, 4, 3},  {&PanelVersusSetup::CycleHead, R, -1, 3, 3},
                 {&PanelVersusSetup::CycleHead, R, -1, 2, 3}, {&PanelVersusSetup::CycleHead, L, -1, 0, 3},
                 {&PanelVersusSetup::CycleShoe, L, 1, 0, 0},  {&PanelVersusSetup::CycleShoe, L, 1, 0, 3}};
    for (const Step& s : steps) {
        (panel->*s.cycle)(s.side, s.step);
        EXPECT_EQ(panel->Side(s.side).head, s.head);
        EXPECT_EQ(panel->Side(s.side).shoe, s.shoe);
    }
    const auto& right = panel->sides[R];
    EXPECT_EQ(right.head->sprite, Heads()->GetData(2)->Head());
    EXPECT_EQ(right.shoe->sprite, Shoes()->GetData(3)->Shoe());
    EXPECT_EQ(right.headName->text, Heads()->GetData(2)->Name());

    // Skills: a locked one does nothing, a fourth is refused, a second press takes one back.
    for (int id : {1, 4, 6, 3, 0, 3}) panel->ToggleSkill(L, id);
    EXPECT_EQ(panel->Side(L).skills, (std::vector<int>{4, 6, 3}));
    EXPECT_EQ(panel->Side(R).skills, (std::vector<int>{0}));
    const auto& left = panel->sides[L];
    EXPECT_TRUE(left.skills[4].imageChoose->gameObject().activeSelf());
    EXPECT_FALSE(left.skills[0].imageChoose->gameObject().activeSelf());
    EXPECT_EQ(left.skills[1].imageLock->color, ItemSkillBase::COLOR_LOCKED);
    EXPECT_EQ(engine::Prefs::Get().GetString(GameConfig::DATA_VERSUS_SETUP), panel->m_Setup.ToJson());

    // The back key closes the set-up first; the level panel stays.
    home->HandleBackKey();
    Seconds(0.5f);
    EXPECT_FALSE(panel->gameObject().activeInHierarchy());
    EXPECT_TRUE(level->gameObject().activeInHierarchy());

    level->ButtonVersus();
    Frames(1);
    EXPECT_EQ(panel->Side(L).skills, (std::vector<int>{4, 6, 3})) << "read back at the next opening";
    panel->ButtonPlay();
    ASSERT_TRUE(RunUntil([this] { return gc() && gc()->isSetFieldDone; }, 5.f));
    Frames(1);
    EXPECT_EQ(GameConfig::GetGameMode(), GameMode::Versus);
    auto looks = [](engine::GameObject& go) {
        auto* skin = go.GetComponent<CharacterSkin>();
        return std::make_pair(skin->head->head->sprite, skin->shoe->shoe->sprite);
    };
    EXPECT_EQ(looks(player()->gameObject()),
              std::make_pair(Heads()->GetData(0)->Head(), Shoes()->GetData(3)->Shoe()));
    EXPECT_EQ(looks(*cpuObject()), std::make_pair(Heads()->GetData(2)->Head(), Shoes()->GetData(3)->Shoe()));

    EXPECT_EQ(Heads()->CurrentIndex(), 2);
    EXPECT_EQ(Shoes()->CurrentIndex(), 3);
    EXPECT_EQ(engine::Prefs::Get().GetString(GameConfig::DATA_SKILL_CHOOSED), kSinglePlayerSkills);
    for (int k = 0; k < 8; ++k) EXPECT_FALSE(engine::Prefs::Get().HasKey(ItemSkillBase::KeyOf(k))) << k;
}

}  // namespace
