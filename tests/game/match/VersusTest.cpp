// Two players on one machine: the keyboard split drives both characters at once, and the match
// pays nothing and leaves the single player's records alone.
#include "MatchFixture.h"
#include "engine/core/Log.h"
#include "engine/input/InputBindings.h"
#include "game/collection/Wallet.h"
#include "game/cpu/FsmCpu.h"
#include "game/match/PanelResult.h"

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

TEST_F(VersusTest, AVersusMatchPaysNothingAndLeavesTheTournamentAndTheFinishedCountAlone) {
    Wallet::SaveCoin(500);
    auto& prefs = engine::Prefs::Get();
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
