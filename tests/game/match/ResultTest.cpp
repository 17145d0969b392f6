/*
 * Plays matches to their end in a running game and checks what follows: the reward, the wallet,
 * the stored counters, the result panel, and the ways out to a new match, the shop or the
 * tournament. Stored preferences are the input and much of the output, so tests write them before
 * playing and read them back after. MatchResultTest adds the steps that reach a result,
 * TournamentResultTest builds on it to start from a given round, and CountUpTest runs the coin
 * animation alone on a small board of its own.
 */
#include <limits>
#include <vector>

#include "MatchFixture.h"
#include "PadSouth.h"
#include "game/collection/DataCommon.h"
#include "game/collection/HeadSkinManager.h"
#include "game/collection/Wallet.h"
#include "game/match/EffectAddCoin.h"
#include "game/match/PanelResult.h"
#include "game/match/ShowCharacterResult.h"
#include "game/shell/HomeManager.h"
#include "game/shell/LoadSceneManager.h"
#include "game/shell/UIController.h"
#include "game/skills/ButtonUseSkill.h"
#include "game/tournament/TournamentController.h"

namespace {

using Field = EnumsManager::FieldPlay;

using ResultTest = MatchTest;

TEST_F(ResultTest, RewardReadsThePlayersSideOfTheScoreAndTheStoredLevel) {
    LoadGame();
    gc()->ChangeGameState(GameState::Start);
    // Left 2, right 0.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(gc()->ScoreGoal(MatchState::LEFT));
        gc()->EndKickOff();
    }
    struct Case {
        Field side;
        bool storeLevel;
        int reward;
    };
    // The score stays 2-0 for the left throughout. Left at level 2 earns 2 * 20 * 3 = 120, left at
    // level 0 earns 40, and right has lost and gets 10 despite the stored level.
    for (Case c :
         {Case{Field::Left, true, 120}, Case{Field::Left, false, 40}, Case{Field::Right, true, 10}}) {
        SCOPED_TRACE(static_cast<int>(c.side));
        hud()->m_PlayerField = c.side;
        if (c.storeLevel)
            engine::Prefs::Get().SetInt(GameConfig::DATA_LEVEL_BOT, 2);
        else
            engine::Prefs::Get().DeleteKey(GameConfig::DATA_LEVEL_BOT);  // absent reads as level 0
        EXPECT_EQ(hud()->CalculateRewardScore(), c.reward);
    }
    // The labels are drawn from the same score.
    Frames(1);
    EXPECT_EQ(ScoreText(0), "2");
    EXPECT_EQ(ScoreText(1), "0");
}

// A whole match to its result: the player scores `goals` and time runs out.
class MatchResultTest : public MatchTest {
  protected:
    // Needs at least one goal: at 0-0 the spent clock leads to a golden goal instead of a finish,
    // and the wait below would run out. A failed ASSERT in here returns from this helper only, not
    // from the test that called it.
    void PlayToResult(int goals) {
        StartMatch();
        const bool playerLeft = gc()->playerField == Field::Left;
        for (int i = 0; i < goals; ++i) {
            // The player attacks the goal on the far side, so the target depends on which side the
            // player was given.
            ASSERT_TRUE(ShootInto(playerLeft ? GameConfig::GOAL_RIGHT : GameConfig::GOAL_LEFT));
            ASSERT_TRUE(WaitKickOffEnd());
        }
        // Leaves a few ticks on the clock, so the match ends through the normal countdown rather
        // than by a direct call to finish it.
        gc()->SetTimeLeft(0.05f);
        ASSERT_TRUE(RunUntil([this] { return gc()->gameState == GameState::Finish; }, 1.f));
    }
    // The cast is unchecked, so panelResult has to hold a PanelResult.
    PanelResult* Result() const { return static_cast<PanelResult*>(hud()->panelsGamePlay.panelResult.get()); }
};

TEST_F(MatchResultTest, WinPaysIntoTheWalletAndFillsBothSlots) {
    // Level 2 and a 2-0 win pay 2 * 20 * 3 = 120, which takes the wallet from 500 to 620.
    engine::Prefs::Get().SetInt(GameConfig::DATA_LEVEL_BOT, 2);
    Wallet::SaveCoin(500);
    engine::Prefs::Get().SetString(GameConfig::DATA_SKILL_CHOOSED, R"({"listSkillChoosed":[0,1]})");
    PlayToResult(2);
    EXPECT_EQ(gc()->rewardCoin, 120);
    EXPECT_EQ(Wallet::LoadTotalCoin(), 620);
    EXPECT_EQ(hud()->rewardText->text, "+120");
    EXPECT_TRUE(hud()->isWin);
    EXPECT_EQ(hud()->imageResult->sprite, hud()->resultText[0]);
    EXPECT_FALSE(hud()->panelsGamePlay.panelHUD->activeSelf());
    // The skill buttons leave with the rest of the HUD rather than float over the result.
    ASSERT_TRUE(hud()->groupButtonSkills[0]->gameObject().activeSelf());
    // The buttons keep their own active flag, as the line above shows for the first, and disappear
    // because something above them is inactive. That is why this asks activeInHierarchy and not
    // activeSelf.
    for (auto& s : hud()->groupButtonSkills) EXPECT_FALSE(s->gameObject().activeInHierarchy());
    for (auto& b : hud()->btnInResultpanel) EXPECT_TRUE(b->interactable);

    // The side doubles as an index of 0 or 1 into playerResult, so 1 - p is the opponent's slot.
    const int p = static_cast<int>(gc()->playerField);
    ShowCharacterResult* mine = hud()->playerResult[p].get();
    ShowCharacterResult* theirs = hud()->playerResult[1 - p].get();
    EXPECT_EQ(mine->score->text, "2");
    EXPECT_EQ(mine->textName->text, "Player");
    EXPECT_EQ(theirs->score->text, "0");
    EXPECT_EQ(theirs->textName->text, gc()->cpuData.nameCPU);
    auto* heads = DataCommon::s_Instance()->GetSkinByType<HeadSkinManager>();
    EXPECT_EQ(mine->headPlayer->sprite, heads->CurrentData()->Head());
    EXPECT_EQ(theirs->headPlayer->sprite, heads->GetData(gc()->cpuHeadIndex)->Head());

    // The board starts at the balance before the reward and counts up to the new one.
    EXPECT_EQ(hud()->totalCoinText->text, "500");
    // The wallet already holds 620 while the label still reads 500. Only the display needs this
    // time to catch up.
    Seconds(2.f);
    EXPECT_EQ(hud()->totalCoinText->text, "620");
    EXPECT_FALSE(Result()->effectAddCoin->textSubCoin->gameObject().activeSelf());
}

TEST_F(MatchResultTest, LossPaysTenAndShowsTheLossPicture) {
    // The highest level shows that a loss isn't scaled: it pays 10 here just as at level 0.
    engine::Prefs::Get().SetInt(GameConfig::DATA_LEVEL_BOT, 8);
    StartMatch();
    const bool playerLeft = gc()->playerField == Field::Left;
    // Shooting into the player's own goal gives the CPU the lead, so full time decides the match
    // without a golden goal.
    ASSERT_TRUE(ShootInto(playerLeft ? GameConfig::GOAL_LEFT : GameConfig::GOAL_RIGHT));  // own goal
    ASSERT_TRUE(WaitKickOffEnd());
    gc()->SetTimeLeft(0.05f);
    ASSERT_TRUE(RunUntil([this] { return gc()->gameState == GameState::Finish; }, 1.f));
    EXPECT_EQ(gc()->rewardCoin, 10);
    EXPECT_EQ(Wallet::LoadTotalCoin(), 10);
    EXPECT_FALSE(hud()->isWin);
    EXPECT_EQ(hud()->imageResult->sprite, hud()->resultText[1]);
}

TEST_F(MatchResultTest, FinishCountGrowsInBothModesAndOnlyTournamentWritesTheScore) {
    for (GameMode mode : {GameMode::OneMatch, GameMode::Tournament}) {
        SCOPED_TRACE(static_cast<int>(mode));
        SetMode(mode);
        auto& prefs = engine::Prefs::Get();
        // The preferences are set again for each mode because the previous pass changed them. 7
        // and 8 can't come from a 1-0 match, so finding them afterwards proves that the single
        // match wrote no score.
        prefs.SetInt(GameConfig::COUNT_GAME_FINISH, 4);
        prefs.SetInt(GameConfig::SCORE_PLAYER, 7);
        prefs.SetInt(GameConfig::SCORE_CPU, 8);
        PlayToResult(1);
        EXPECT_EQ(prefs.GetInt(GameConfig::COUNT_GAME_FINISH), 5);
        const bool tournament = mode == GameMode::Tournament;
        EXPECT_EQ(prefs.GetInt(GameConfig::SCORE_PLAYER), tournament ? 1 : 7);
        EXPECT_EQ(prefs.GetInt(GameConfig::SCORE_CPU), tournament ? 0 : 8);
        // The result panel shows the buttons of its mode only.
        EXPECT_EQ(Result()->groupButton[0]->activeSelf(), !tournament);
        EXPECT_EQ(Result()->groupButton[1]->activeSelf(), tournament);
    }
}

TEST_F(MatchResultTest, AStrayResumeAfterTheFinishDoesNotFinishTheMatchAgain) {
    PlayToResult(1);
    // Taken after the finish, so a second run of the finish would show as one more here and as a
    // second end whistle below.
    const int finished = engine::Prefs::Get().GetInt(GameConfig::COUNT_GAME_FINISH);
    hud()->ButtonResume();
    Frames(3);
    EXPECT_EQ(engine::Prefs::Get().GetInt(GameConfig::COUNT_GAME_FINISH), finished);
    EXPECT_EQ(OneShots("sounds/whistle_end.wav"), 1);
    EXPECT_FALSE(gc()->isGameStart);
}

TEST_F(MatchResultTest, APadPlaysAgainFromTheResultButAJumpStillPressedAtTheWhistleDoesNot) {
    PlayToResult(1);
    GameController* finished = gc();
    // One full press and release, each held for a frame so that the game sees both edges.
    auto south = [this] {
        PadSouth(true);
        Frames(1);
        PadSouth(false);
        Frames(1);
    };
    south();
    // Gives a wrongly accepted press a few frames to take effect before the controller is
    // compared.
    Frames(5);
    EXPECT_EQ(gc(), finished) << "too soon after the result showed";
    Seconds(0.6f);
    south();  // on PLAY AGAIN
    // A new match brings a new GameController. The null test covers frames during the scene switch
    // in which there may be none.
    ASSERT_TRUE(RunUntil([&] { return gc() && gc() != finished; }, 3.f));
}

TEST_F(MatchResultTest, ShopButtonLandsOnTheHomeScreenWithTheShopOpen) {
    PlayToResult(1);
    std::vector<std::string> seen;
    // Registered now, before the switch: records what the loader announces.
    struct Recorder : engine::Object {
        std::vector<std::string>* seen = nullptr;
        void Loading(const std::any&) { seen->push_back("loading"); }
        void Loaded(const std::any&) { seen->push_back("loaded"); }
    } recorder;
    recorder.seen = &seen;
    auto& events = EventDispatcher::Instance();
    events.RegisterListener(EventID::LoadingScene, EventDispatcher::Callback(&recorder, &Recorder::Loading));
    events.RegisterListener(EventID::LoadedScene, EventDispatcher::Callback(&recorder, &Recorder::Loaded));

    hud()->ButtonShop();
    // No frame has run since the button, so the loading event must be sent from within ButtonShop
    // itself. The loaded event follows in a later frame.
    EXPECT_EQ(seen, std::vector<std::string>{"loading"});
    ASSERT_TRUE(RunUntil([&] { return seen.size() == 2; }, 3.f));
    EXPECT_EQ(rt->engine.sceneManager().activeScene()->name(), "Home");
    auto* home = engine::FindObjectOfType<HomeManager>();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(home->panelShop);
    EXPECT_TRUE(home->panelShop->gameObject().activeSelf());
    // The recorder is a local, so both callbacks have to be removed before it goes out of scope.
    // Each is named by the same object and method it was registered with.
    events.RemoveListener(EventID::LoadingScene, EventDispatcher::Callback(&recorder, &Recorder::Loading));
    events.RemoveListener(EventID::LoadedScene, EventDispatcher::Callback(&recorder, &Recorder::Loaded));
}

// A tournament match to its result, with the bracket loaded at `round`.
class TournamentResultTest : public MatchResultTest {
  protected:
    // Reaches the wanted round by storing a 1-0 win and calling NextTournament once per earlier
    // round, then plays the real match. Round 2 therefore takes two such steps before the ball is
    // kicked.
    void PlayRound(int round, bool win) {
        SetMode(GameMode::Tournament);
        LoadGame();
        tc = TournamentController::Instance();
        ASSERT_NE(tc, nullptr);
        // Starts from a fresh bracket, which matters because tests call PlayRound several times in
        // a loop and the last pass has moved the tournament on.
        tc->ResetTournament();
        for (int r = 0; r < round; ++r) {
            engine::Prefs::Get().SetInt(GameConfig::SCORE_PLAYER, 1);
            engine::Prefs::Get().SetInt(GameConfig::SCORE_CPU, 0);
            tc->NextTournament();
        }
        if (win) {
            PlayToResult(1);
        } else {
            StartMatch();
            const bool playerLeft = gc()->playerField == Field::Left;
            ASSERT_TRUE(ShootInto(playerLeft ? GameConfig::GOAL_LEFT : GameConfig::GOAL_RIGHT));
            ASSERT_TRUE(WaitKickOffEnd());
            gc()->SetTimeLeft(0.05f);
            ASSERT_TRUE(RunUntil([this] { return gc()->gameState == GameState::Finish; }, 1.f));
        }
        // The tournament result, as the match scene will hold it.
        auto* go = rt->engine.sceneManager().activeScene()->CreateGameObject("PanelResultTournament");
        // Starts hidden, so a test that finds it active knows the tournament button opened it.
        go->SetActive(false);
        resultTournament = go->AddComponent<UIController>();
        hud()->panelsGamePlay.panelResultTournament = resultTournament;
        Seconds(1.5f);
    }
    std::string Scene() const { return rt->engine.sceneManager().activeScene()->name(); }
    // Gives the player's slot index in group g, or -1 if the player didn't get that far. It reads
    // tc, so PlayRound has to come first.
    int MySlot(int g) const {
        for (const auto& slot : tc->playerData->groupPlayersData[g].playerData)
            if (slot.isMyPlayer) return slot.index;
        return -1;
    }

    TournamentController* tc = nullptr;
    UIController* resultTournament = nullptr;
};

TEST_F(TournamentResultTest, WinningAnEarlyRoundReturnsToTheBracketOnTheHomeScreen) {
    for (int round : {0, 1}) {
        SCOPED_TRACE(round);
        PlayRound(round, true);
        hud()->ButtonNextTournament();
        EXPECT_EQ(TournamentController::CurrentRoundValue(), round + 1);
        EXPECT_NE(MySlot(round + 1), -1);
        // A second press before the scene changes must not advance the bracket again, or the
        // player would skip a round.
        hud()->ButtonNextTournament();  // once per match
        EXPECT_EQ(TournamentController::CurrentRoundValue(), round + 1);
        ASSERT_TRUE(RunUntil([&] { return Scene() == "Home"; }, 3.f));
        // Gives the new scene two frames to open its panels before they are checked.
        Frames(2);
        auto* home = engine::FindObjectOfType<HomeManager>();
        ASSERT_NE(home, nullptr);
        EXPECT_TRUE(home->panelTournament->gameObject().activeSelf());
        EXPECT_EQ(TournamentController::CurrentDoneTournament(), 0);
        // The next match is of the next round's band.
        EXPECT_GE(engine::Prefs::Get().GetInt(GameConfig::DATA_LEVEL_BOT), 3 * (round + 1));
    }
}

TEST_F(TournamentResultTest, ALossOrTheFinalOpensTheTournamentResult) {
    struct Case {
        int round;
        bool win;
    };
    // The two ways a tournament ends: a loss in an early round or in the final, and a win in the
    // final, which is round 2.
    for (Case c : {Case{0, false}, Case{2, false}, Case{2, true}}) {
        SCOPED_TRACE(testing::Message() << "round " << c.round << (c.win ? " won" : " lost"));
        PlayRound(c.round, c.win);
        hud()->ButtonNextTournament();
        // The round number moves on after a loss as well, so it can't tell whether the player is
        // still in. CurrentDoneTournament does that.
        EXPECT_EQ(TournamentController::CurrentRoundValue(), c.round + 1);
        EXPECT_EQ(TournamentController::CurrentDoneTournament(), 1);
        // Long enough for a scene switch to begin, so still being in "Game" afterwards means
        // something.
        Seconds(0.5f);
        EXPECT_EQ(Scene(), "Game");
        EXPECT_FALSE(Result()->gameObject().activeSelf());
        EXPECT_TRUE(resultTournament->gameObject().activeSelf());
        // Group 3 holds the winner of the final. For the round 0 case the left side is false
        // through c.round alone, which matches its loss.
        EXPECT_EQ(c.round == 2 && tc->playerData->groupPlayersData[3].playerData[0].isMyPlayer, c.win);
    }
}

// The count-up on its own: a board showing `start` and the amount still to move.
class CountUpTest : public MatchTest {
  protected:
    // Builds the smallest board the effect can run on. The live scene is created first so that the
    // object has one to belong to.
    void SetUp() override {
        MatchTest::SetUp();
        rt->engine.sceneManager().CreateLiveScene("Board");
        engine::GameObject* go = rt->engine.CreateGameObject("Board");
        effect = go->AddComponent<EffectAddCoin>();
        total = go->CreateChild("Total")->AddComponent<engine::Text>();
        sub = go->CreateChild("Sub")->AddComponent<engine::Text>();
        // The effect shows this label while it counts and hides it at the end, and Run relies on
        // that to know when the count-up is over. It has to start hidden.
        sub->gameObject().SetActive(false);
        effect->textAddCoin = total;
        effect->textSubCoin = sub;
    }
    // Every total the board shows, in order, until the count-up has ended.
    std::vector<int> Run(int start, int amount, float maxSeconds = 5.f) {
        total->text = std::to_string(start);
        std::vector<int> shown;
        // Notes a total only when it differs from the last one, so frames without a step leave no
        // duplicates.
        auto record = [&] {
            int v = std::stoi(total->text);
            if (shown.empty() || shown.back() != v) shown.push_back(v);
        };
        record();
        effect->AnimationCoin(amount);
        record();
        bool counting = sub->gameObject().activeSelf();
        // Runs until the label has been seen active and then inactive again. Without `counting`, a
        // count-up that starts a frame late would look finished at once. maxSeconds ends the loop
        // if it never starts or never stops.
        for (float t = 0; t < maxSeconds && (!counting || sub->gameObject().activeSelf()); t += kDt) {
            Frames(1);
            counting = counting || sub->gameObject().activeSelf();
            record();
        }
        return shown;
    }
    EffectAddCoin* effect = nullptr;
    engine::Text* total = nullptr;
    engine::Text* sub = nullptr;
};

// Includes the starting value, so it returns count + 1 numbers: Steps(7, 30, 10) runs from 7 to
// 307.
std::vector<int> Steps(int from, int step, int count) {
    std::vector<int> v;
    for (int i = 0; i <= count; ++i) v.push_back(from + i * step);
    return v;
}

TEST_F(CountUpTest, TwentyFiveCountsInStepsOfTwoAndEndsOnTheTotal) {
    // The step is a tenth of the amount, rounded: 2.5 becomes 2. Twelve steps add 24, still short
    // of 25, so a thirteenth goes to 126 before the display is set to the exact 125.
    std::vector<int> expected = Steps(100, 2, 13);  // 102 ... 126, one step past
    expected.push_back(125);
    EXPECT_EQ(Run(100, 25), expected);
    EXPECT_FALSE(sub->gameObject().activeSelf());
}

TEST_F(CountUpTest, HalfStepsRoundToEven) {
    // Eleven steps of 4 add 44, one short of 45, so a twelfth is taken. For 35, eight steps add 32
    // and the ninth passes the total at 36.
    std::vector<int> expected = Steps(0, 4, 12);  // 4.5 rounds to 4: 4 ... 48
    expected.push_back(45);
    EXPECT_EQ(Run(0, 45), expected);
    expected = Steps(0, 4, 9);  // 3.5 rounds to 4: 4 ... 36
    expected.push_back(35);
    EXPECT_EQ(Run(0, 35), expected);
}

TEST_F(CountUpTest, MultipleOfTenTakesTenStepsInHalfASecond) {
    const double before = engine::Time::time;
    // Ten steps of 30 land exactly on 307, so no correcting value follows. At half a second in
    // all, a step takes about 0.05.
    EXPECT_EQ(Run(7, 300), Steps(7, 30, 10));
    EXPECT_NEAR(engine::Time::time - before, 0.5, 0.05);
}

TEST_F(CountUpTest, SmallAmountsStillArrive) {
    // A tenth of each of these rounds to 0, 0.5 included since halves go to even. The step must
    // then be at least 1 or the total would never move; 3 counts 51, 52, 53.
    for (int amount : {1, 3, 5}) {
        SCOPED_TRACE(amount);
        std::vector<int> shown = Run(50, amount);
        EXPECT_EQ(shown, Steps(50, 1, amount));
        EXPECT_FALSE(sub->gameObject().activeSelf());
    }
}

}  // namespace

namespace {

// Stored values nobody checked: a negative level made a win take coins ("+-80"), a huge one paid
// thousands or overflowed, a negative wallet never recovered, counters wrapped round.
TEST_F(MatchResultTest, StoredValuesOutOfRangeNeitherTakeCoinsNorOverflow) {
    constexpr int MAX = std::numeric_limits<int>::max();
    struct Case {
        int level, coins, finished;
        int reward, coinsAfter, finishedAfter;
    };
    // Every case is a 2-0 win, worth 40 times the level plus one. Levels are held within 0 to 8,
    // so the reward lies between 40 and 360 whatever was stored.
    const Case cases[] = {
        {-5, 500, 0, 40, 540, 1},   // read as level 0
        {99, 500, 0, 360, 860, 1},  // read as level 8
        {MAX, 500, 0, 360, 860, 1},
        {std::numeric_limits<int>::min(), 0, 0, 40, 40, 1},
        {0, -300, 0, 40, 40, 1},                   // a negative wallet reads 0
        {0, MAX, 0, 40, GameConfig::MAX_COIN, 1},  // capped, never wrapped
        {0, 0, MAX, 40, 40, MAX},                  // the counter stops at the top
        {0, 0, -7, 40, 40, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "level " << c.level << " coins " << c.coins << " finished " << c.finished);
        // Written anew for each case, because the match just played has changed the wallet and the
        // finish counter.
        auto& prefs = engine::Prefs::Get();
        prefs.SetInt(GameConfig::DATA_LEVEL_BOT, c.level);
        Wallet::SaveCoin(c.coins);
        prefs.SetInt(GameConfig::COUNT_GAME_FINISH, c.finished);
        PlayToResult(2);
        EXPECT_EQ(gc()->rewardCoin, c.reward);
        EXPECT_EQ(hud()->rewardText->text, "+" + std::to_string(c.reward));
        EXPECT_EQ(Wallet::LoadTotalCoin(), c.coinsAfter);
        EXPECT_EQ(prefs.GetInt(GameConfig::COUNT_GAME_FINISH), c.finishedAfter);
        Seconds(2.f);  // the count-up ends on the new balance (it shows the reward added past the cap)
        if (c.coinsAfter != GameConfig::MAX_COIN) {
            EXPECT_EQ(hud()->totalCoinText->text, std::to_string(c.coinsAfter));
        }
    }
    // Out-of-range levels are corrected but not silently. One warning from any of the cases
    // satisfies this check.
    EXPECT_TRUE(engine::Log::Contains("outside 0..8", engine::LogLevel::Warning));
}

TEST_F(CountUpTest, ACountUpNearTheTopOfIntStopsThere) {
    constexpr int MAX = std::numeric_limits<int>::max();
    // A tenth of 1000 is a step of 100, so the very first step would pass the top of int from 15
    // below it.
    std::vector<int> shown = Run(MAX - 15, 1000);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), MAX);
    // A sum that wrapped round would turn negative and fall below the starting value.
    for (int v : shown) EXPECT_GE(v, MAX - 15);
}

}  // namespace
