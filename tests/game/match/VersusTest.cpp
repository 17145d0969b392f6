// Two players on one machine: the keyboard split drives both characters at once, and the match
// pays nothing and leaves the single player's records alone.
#include "MatchFixture.h"
#include "engine/core/Log.h"
#include "engine/input/InputBindings.h"
#include "game/collection/DataCommon.h"
#include "game/collection/HeadSkinManager.h"
#include "game/collection/Wallet.h"
#include "game/cpu/FsmCpu.h"
#include "game/match/PanelResult.h"
#include "game/skills/ButtonUseSkill.h"
#include "game/skills/GoalPos.h"

namespace {

using engine::Input;
using engine::InputDevice;
using engine::Key;
using Field = EnumsManager::FieldPlay;

class VersusTest : public MatchTest {
  protected:
    void SetUp() override {
        MatchTest::SetUp();
        SetMode(GameMode::Versus);
    }
    // Like StartMatch, but the other side's character keeps its controls: a human drives it.
    void StartVersus() {
        rt->engine.sceneManager().LoadScene("Game");
        ASSERT_TRUE(RunUntil([this] { return gc() && gc()->gameState == GameState::Start; }, 3.f));
        Frames(1);
    }
    FsmCpu* other() const { return cpuObject()->GetComponent<FsmCpu>(); }
    float X(engine::GameObject& go) const { return go.transform().position().x; }
    void Hold(std::initializer_list<Key> keys, bool held) {
        for (Key k : keys) Input::KeyEvent(k, held, InputDevice::Keyboard);
    }
};

TEST_F(VersusTest, TheKeyboardSplitDrivesBothSidesAtOnceAndTheOtherSideHasNoBrain) {
    StartVersus();
    EXPECT_EQ(gc()->playerField, Field::Left);
    EXPECT_TRUE(engine::InputBindings::SecondInUse());
    ASSERT_NE(other()->secondPlayer.get(), nullptr);
    EXPECT_EQ(other()->CurrentStateID(), FSMTemplate::StateID::None) << "no state graph in versus";
    EXPECT_FALSE(engine::Log::Contains("no state registered", engine::LogLevel::Error));

    ParkCharacters(-3.f);  // player at -3, the other at -5.5
    Frames(2);
    const float player0 = X(player()->gameObject()), other0 = X(*cpuObject());
    // Left moves right on D, right moves left on the arrow; the one player's keys do nothing
    // for the first side now (the left arrow is the other side's).
    Hold({Key::Right2, Key::Left}, true);
    Seconds(0.3f);
    Hold({Key::Right2, Key::Left}, false);
    Frames(1);
    EXPECT_GT(X(player()->gameObject()), player0 + 0.3f);
    EXPECT_LT(X(*cpuObject()), other0 - 0.3f);

    // Standing untouched, the other side stays where it is: nobody chases the ball for it.
    Seconds(0.5f);
    const float still = X(*cpuObject());
    Seconds(1.f);
    EXPECT_NEAR(X(*cpuObject()), still, 0.05f);

    // Each side kicks on its own key; A is the first side's left here, not a kick.
    struct Case {
        Key key;
        InputControl* side;
        bool kicks;
    };
    InputControl* mine = player()->input.get();
    InputControl* theirs = other()->secondPlayer.get();
    for (Case c :
         {Case{Key::Kick2, mine, true}, Case{Key::VersusKick, theirs, true}, Case{Key::A, theirs, false}}) {
        SCOPED_TRACE(static_cast<int>(c.key));
        Hold({c.key}, true);
        Frames(1);
        EXPECT_EQ(c.side->isPointerKickDown, c.kicks);
        Hold({c.key}, false);
        Frames(1);
    }
}

// Both rows carry the same skills; each side's keys fire its own row, on the other side.
TEST_F(VersusTest, EachSidesKeysFireItsOwnSkillsOnTheOtherSide) {
    engine::Prefs::Get().SetString(
        GameConfig::DATA_VERSUS_SETUP,
        R"({"left":{"head":0,"shoe":0,"skills":[5,6,2]},"right":{"head":1,"shoe":0,"skills":[5,6,2]}})");
    StartVersus();
    for (auto* row : {&hud()->groupButtonSkills, &hud()->groupButtonSkillsSecond}) {
        ASSERT_EQ(row->size(), 3u);
        for (int i = 0; i < 3; ++i) EXPECT_TRUE((*row)[i]->gameObject().activeInHierarchy()) << i;
        EXPECT_EQ((*row)[0]->typeSkill, TypeSkill::SkillFreezeOpps);
    }
    CharacterControl* left = player();
    CharacterControl* right = other();
    auto goalHeight = [this](bool leftGoal) {
        return (leftGoal ? gc()->goalLeft : gc()->goalRight)->transform().localScale().y;
    };
    auto press = [&](Key k) {
        ASSERT_TRUE(RunUntil([this] { return !gc()->isWaitNewSet; }, 6.f));
        Hold({k}, true);
        Frames(1);
        Hold({k}, false);
        Frames(1);
    };
    auto resting = [this](int rowIndex) {
        auto& row = rowIndex == 0 ? hud()->groupButtonSkills : hud()->groupButtonSkillsSecond;
        int n = 0;
        for (auto& b : row) n += b->thisButton->interactable ? 0 : 1;
        return n;
    };

    // The one player's skill keys belong to nobody while two play.
    press(Key::Num1);
    EXPECT_EQ(resting(0) + resting(1), 0);

    press(Key::Skill1_2);  // left freezes the right
    EXPECT_TRUE(right->isProgressSkillFreeze);
    EXPECT_FALSE(left->isProgressSkillFreeze);
    EXPECT_EQ(resting(0), 1);
    EXPECT_EQ(resting(1), 0);
    Seconds(5.5f);
    press(Key::VersusSkill1);  // right freezes the left
    EXPECT_TRUE(left->isProgressSkillFreeze);
    EXPECT_FALSE(right->isProgressSkillFreeze);
    EXPECT_EQ(resting(1), 1);
    Seconds(5.5f);

    press(Key::Skill3_2);  // left shrinks the right
    EXPECT_TRUE(right->isProgressSkillMiniature);
    EXPECT_FALSE(left->isProgressSkillMiniature);
    press(Key::VersusSkill3);
    EXPECT_TRUE(left->isProgressSkillMiniature);

    press(Key::Skill2_2);  // left grows the goal it attacks, the right one
    Seconds(1.2f);
    EXPECT_NEAR(goalHeight(false), GameConfig::SkillSpecial::SCALE_GOAL_LARGE, 0.01f);
    EXPECT_NEAR(goalHeight(true), 1.f, 0.01f);
    press(Key::VersusSkill2);
    Seconds(1.2f);
    EXPECT_NEAR(goalHeight(true), GameConfig::SkillSpecial::SCALE_GOAL_LARGE, 0.01f);
    EXPECT_EQ(resting(0), 3);
    EXPECT_EQ(resting(1), 3);
}

TEST_F(VersusTest, AVersusMatchPaysNothingAndLeavesTheTournamentAndTheFinishedCountAlone) {
    Wallet::SaveCoin(500);
    auto& prefs = engine::Prefs::Get();
    prefs.SetString(GameConfig::DATA_SKILL_CHOOSED, R"({"listSkillChoosed":[3]})");
    prefs.SetString(GameConfig::DATA_VERSUS_SETUP,
                    R"({"left":{"head":4,"shoe":2,"skills":[0]},"right":{"head":7,"shoe":5,"skills":[1]}})");
    prefs.SetInt(GameConfig::COUNT_GAME_FINISH, 3);
    prefs.SetInt(GameConfig::SCORE_PLAYER, 7);
    prefs.SetInt(GameConfig::SCORE_CPU, 8);
    prefs.SetString("DataTournament", "{\"kept\":1}");
    StartVersus();
    ASSERT_TRUE(ShootInto(GameConfig::GOAL_RIGHT));  // the left side scores
    ASSERT_TRUE(WaitKickOffEnd());
    gc()->SetTimeLeft(0.05f);
    ASSERT_TRUE(RunUntil([this] { return gc()->gameState == GameState::Finish; }, 1.f));
    Seconds(2.f);

    EXPECT_EQ(gc()->rewardCoin, 0);
    EXPECT_EQ(Wallet::LoadTotalCoin(), 500);
    EXPECT_EQ(prefs.GetInt(GameConfig::COUNT_GAME_FINISH), 3);
    EXPECT_EQ(prefs.GetInt(GameConfig::SCORE_PLAYER), 7);
    EXPECT_EQ(prefs.GetInt(GameConfig::SCORE_CPU), 8);
    EXPECT_EQ(prefs.GetString("DataTournament"), "{\"kept\":1}");
    // The shop's selection and the single player's skills are not the versus sides'.
    auto* heads = DataCommon::s_Instance()->GetSkinByType<HeadSkinManager>();
    EXPECT_EQ(heads->CurrentIndex(), 0);
    EXPECT_EQ(gc()->playerHeadIndex, 4);
    EXPECT_EQ(gc()->cpuHeadIndex, 7);
    EXPECT_EQ(prefs.GetString(GameConfig::DATA_SKILL_CHOOSED), R"({"listSkillChoosed":[3]})");

    EXPECT_EQ(hud()->versusWinnerText->text, GamePlayUI::LEFT_WINS);
    EXPECT_TRUE(hud()->versusWinnerText->gameObject().activeInHierarchy());
    EXPECT_FALSE(hud()->imageResult->gameObject().activeSelf());
    auto* result = static_cast<PanelResult*>(hud()->panelsGamePlay.panelResult.get());
    for (int g = 0; g < 3; ++g) EXPECT_EQ(result->groupButton[g]->activeSelf(), g == 2) << g;

    // Leaving the match hands the keyboard back to one player.
    hud()->ButtonHome();
    ASSERT_TRUE(RunUntil([this] { return !gc(); }, 5.f));
    EXPECT_FALSE(engine::InputBindings::SecondInUse());
}

}  // namespace
