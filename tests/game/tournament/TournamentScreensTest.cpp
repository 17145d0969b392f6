/*
 * The tests load the Home and Game scenes into a Runtime, act through the same panel methods,
 * button clicks and events as the app, and then compare what the widgets show with the preference
 * store. Time passes only when a test ticks frames, so each check sits at a known moment of a
 * reveal, a shuffle or a count-up. The store carries the bracket, keys, coins and scores from one
 * scene to the next and across Restart(), while scene pointers have to be fetched again. The
 * second fixture reuses these helpers for the result panel, whose opening pays the reward.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestProcess.h"
#include "content/Runtime.h"
#include "engine/core/Time.h"
#include "engine/json/Json.h"
#include "engine/store/Prefs.h"
#include "game/collection/DataCommon.h"
#include "game/common/EventDispatcher.h"
#include "game/common/GameConfig.h"
#include "game/match/GamePlayUI.h"
#include "game/shell/BaseButton.h"
#include "game/shell/HomeManager.h"
#include "game/tournament/PanelGetMoreKey.h"
#include "game/tournament/PanelResultTournament.h"
#include "game/tournament/PanelTournament.h"
#include "game/tournament/PlayerData.h"
#include "game/tournament/TournamentController.h"

namespace {

// The real scenes through the runtime, at 60 frames per second, with a memory store that outlives
// a runtime (so a test can stop the app and start it again) and silent audio.
class TournamentScreensTest : public GameProcessTest {
  protected:
    static constexpr float kDt = 1.f / 60.f;

    // The seed is in place before the base set-up and the runtime come to life, so the draws a
    // test makes can be repeated.
    void SetUp() override {
        process.seed = 5;
        GameProcessTest::SetUp();
        rt = std::make_unique<Runtime>();
    }
    // The runtime goes first, while what the base set-up prepared still exists: the reverse of
    // SetUp().
    void TearDown() override {
        rt.reset();
        GameProcessTest::TearDown();
    }
    // The app stopped and started again: a new run on the same store.
    void Restart() {
        // The old runtime must be gone before the class-level state is cleared, and that state
        // must be clear before the new runtime starts, or the second run would inherit the clock,
        // the listeners or the controller state of the first. The store is left alone on purpose.
        // Pointers to scene objects taken before this call are invalid after it.
        rt.reset();
        engine::Time::Reset();
        EventDispatcher::DestroyInstance();
        TournamentController::ResetClassState();
        rt = std::make_unique<Runtime>();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt->engine.Tick(kDt);
    }
    // Adding one half rounds to the nearest frame, so a product just below a whole number does not
    // lose one: 0.4 s gives 24 frames, 0.25 s gives 15.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }
    // Two frames run after the request, before the caller looks for objects of the new scene.
    void Load(const char* scene) {
        rt->engine.sceneManager().LoadScene(scene);
        Frames(2);
    }
    HomeManager* LoadHome() {
        Load("Home");
        return engine::FindObjectOfType<HomeManager>();
    }
    // The result belongs to the scene now loaded, so ask again after each Load() or Restart(). It
    // can be null, and tests check it before use.
    PanelTournament* Screen() const { return engine::FindObjectOfType<PanelTournament>(); }
    static TournamentController* Model() { return TournamentController::Instance(); }

    // The human out in the quarter-finals, as the match result leaves it.
    void LoseQuarterFinal() {
        // The bracket is loaded before the result is applied to it, and both scores are stored
        // before the event, which carries none itself. The done mark comes last: it separates a
        // player who is out from one who has only moved on a round.
        Model()->LoadDataTournament();
        Store().SetInt(GameConfig::SCORE_PLAYER, 0);
        Store().SetInt(GameConfig::SCORE_CPU, 2);
        EventDispatcher::Instance().PostEvent(EventID::NextRound);
        TournamentController::CurrentDoneTournament(1);
    }
    // The bracket screen opened from the home screen and its reveal played to the end.
    PanelTournament* OpenBracket(HomeManager* home) {
        home->ButtonPlayTournament();
        // The last group appears at 1.5 s and the button is enabled by 2.25 s, so 2.5 s covers the
        // whole reveal.
        Seconds(2.5f);
        return Screen();
    }
    // Click() is called directly, so the checks here are what make a press on a disabled button
    // fail. A failed ASSERT leaves only this helper, and the calling test runs on. The cast is
    // unchecked: pass only buttons that are a BaseButton.
    static void Press(const engine::Ref<engine::Button>& button) {
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->interactable);
        static_cast<BaseButton*>(button.get())->Click();
    }

    static engine::IPreferenceStore& Store() { return engine::Prefs::Get(); }
    static int Coins() { return Store().GetInt(GameConfig::TOTAL_COIN, 0); }
    static int Keys() { return TournamentController::CurrentKeyTournament(); }
    // A null reference counts as closed, and so does a panel that is active itself under an
    // inactive parent.
    static bool Open(const engine::Ref<UIController>& panel) {
        return panel && panel->gameObject().activeInHierarchy();
    }
    // A string that does not parse is recorded as a failure, yet a default PlayerData is returned
    // and the test continues with it.
    static PlayerData Bracket() {
        auto data = engine::json::FromJson<PlayerData>(Store().GetString(GameConfig::DATA_TOURNAMENT));
        EXPECT_TRUE(data);
        return data.value_or(PlayerData{});
    }
    // Counts the slots of one group by their own active flag, whatever the state of their parents.
    // A full bracket gives 8, 4, 2 and 1 for groups 0 to 3.
    static int Shown(const PanelTournament& screen, int group) {
        int n = 0;
        for (const auto& w : screen.listPlayerTournament)
            if (w && static_cast<int>(w->roundType) == group && w->gameObject().activeSelf()) ++n;
        return n;
    }

    std::unique_ptr<Runtime> rt;
};

TEST_F(TournamentScreensTest, AfterAQuarterFinalLossTheRestIsDrawnAndRevealedGroupByGroup) {
    HomeManager* home = LoadHome();
    LoseQuarterFinal();
    home->ButtonPlayTournament();
    Frames(1);
    PanelTournament* screen = Screen();
    ASSERT_NE(screen, nullptr);
    // One frame after opening, the round is already 3: the missing rounds are drawn and stored at
    // once, and only their display is spread over time.
    EXPECT_EQ(TournamentController::CurrentRoundValue(), 3);  // drawn to the champion

    // Group g shows from 0.5 * g seconds on; its score board when the next group shows.
    const int expected[][4] = {{8, 0, 0, 0}, {8, 4, 0, 0}, {8, 4, 2, 0}, {8, 4, 2, 1}};
    // Sampling starts a quarter second in, so the checks at about 0.25, 0.75, 1.25 and 1.75 s fall
    // midway between the changes. At step 2, groups 0 to 2 show 8, 4 and 2 slots, and boards 0 and
    // 1 are on.
    Seconds(0.25f);
    for (int step = 0; step < 4; ++step) {
        for (int g = 0; g < 4; ++g) EXPECT_EQ(Shown(*screen, g), expected[step][g]) << "step " << step;
        for (int b = 0; b < 3; ++b) EXPECT_EQ(screen->groupScoreBoard[b]->activeSelf(), b < step) << step;
        EXPECT_FALSE(screen->buttonContinue->interactable) << "step " << step;
        Seconds(0.5f);
    }
    EXPECT_TRUE(screen->buttonContinue->interactable);
    EXPECT_EQ(screen->textButton->sprite, screen->textButtonSprite[0]);  // "New Tournament"

    // Every slot shows its stored entry.
    const PlayerData bracket = Bracket();
    const auto& avatars = DataCommon::s_Instance()->listAvatar;
    for (const auto& ref : screen->listPlayerTournament) {
        const PlayerBaseTournament& w = *ref;
        // A slot finds its entry by two keys: its round type picks the group and indexData the
        // place within it. Its position in the screen's list plays no part here.
        const PlayerBaseData& e =
            bracket.groupPlayersData[static_cast<int>(w.roundType)].playerData[w.indexData];
        EXPECT_EQ(w.iconAvatar->sprite, avatars[e.idAvatar]);
        EXPECT_EQ(w.imageMyPlayer->activeSelf(), e.isMyPlayer);
        if (w.roundType == CurrentRound::Final) continue;  // the champion has no match of its own
        EXPECT_EQ(w.textScore->text, std::to_string(e.score));
        EXPECT_EQ(w.redLine->gameObject().activeSelf(), e.isWinner);
        EXPECT_EQ(w.textScore->color, e.isWinner ? w.colorOfScore.winColor : w.colorOfScore.loseColor);
    }
}

TEST_F(TournamentScreensTest, WithoutAReadableBracketNothingShowsAndTheButtonStaysDisabled) {
    for (const char* stored : {"", "{\"groupPlayersData\": 3"}) {
        SCOPED_TRACE(stored);
        HomeManager* home = LoadHome();
        // Round 1 would normally show the first two groups, so the zeros below come from the
        // unreadable bracket and not from an early round. The string is stored before the panel
        // opens, and the wait outlasts a full reveal, so late slots would be caught too.
        TournamentController::CurrentRoundValue(1);
        Store().SetString(GameConfig::DATA_TOURNAMENT, stored);
        home->panelTournament->OpenPanel();
        Seconds(2.5f);
        PanelTournament* screen = Screen();
        ASSERT_NE(screen, nullptr);
        for (int g = 0; g < 4; ++g) EXPECT_EQ(Shown(*screen, g), 0);
        EXPECT_FALSE(screen->buttonContinue->interactable);
    }
}

TEST_F(TournamentScreensTest, WhileThePlayerIsInContinueOpensTheSkillChoiceAndTakesNoKey) {
    HomeManager* home = LoadHome();
    PanelTournament* screen = OpenBracket(home);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(TournamentController::CurrentRoundValue(), 0);
    EXPECT_EQ(Shown(*screen, 0), 8);
    EXPECT_EQ(Shown(*screen, 1), 0);
    EXPECT_EQ(screen->textButton->sprite, screen->textButtonSprite[1]);  // "Continue"
    // Comparing the whole stored string later shows that no entry, score or winner changed on the
    // way to the skill choice.
    const std::string before = Store().GetString(GameConfig::DATA_TOURNAMENT);

    Press(screen->buttonContinue);
    Seconds(0.4f);
    EXPECT_TRUE(Open(screen->panelChooseSkill));
    EXPECT_FALSE(Open(screen->panelGetMoreKey));
    EXPECT_EQ(Keys(), 3);
    EXPECT_EQ(GameConfig::GetGameMode(), GameMode::Tournament);
    EXPECT_EQ(Store().GetString(GameConfig::DATA_TOURNAMENT), before);
}

TEST_F(TournamentScreensTest, QuittingMidTournamentAndStartingAgainShowsTheSameBracket) {
    OpenBracket(LoadHome());
    // A 3 to 1 win moves the player to round 1. The done mark is not set, unlike in
    // LoseQuarterFinal(), so the tournament is still running after the restart and the button
    // reads as continue.
    Store().SetInt(GameConfig::SCORE_PLAYER, 3);
    Store().SetInt(GameConfig::SCORE_CPU, 1);
    EventDispatcher::Instance().PostEvent(EventID::NextRound);
    const std::string bracket = Store().GetString(GameConfig::DATA_TOURNAMENT);

    Restart();
    PanelTournament* screen = OpenBracket(LoadHome());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(TournamentController::CurrentRoundValue(), 1);
    EXPECT_EQ(Store().GetString(GameConfig::DATA_TOURNAMENT), bracket);
    EXPECT_EQ(Keys(), 3);
    EXPECT_EQ(Shown(*screen, 1), 4);
    EXPECT_EQ(Shown(*screen, 2), 0);
    EXPECT_EQ(screen->textButton->sprite, screen->textButtonSprite[1]);

    // A new avatar for the player shows on the player's slots at once.
    EventDispatcher::Instance().PostEvent(EventID::ChooseAvatar, 9);
    const auto& avatars = DataCommon::s_Instance()->listAvatar;
    int mine = 0;
    for (const auto& w : screen->listPlayerTournament) {
        // Slots still hidden belong to rounds not yet drawn, so they are left out. The count of 2
        // also keeps the loop from passing without having checked a slot.
        if (!w->gameObject().activeSelf() || !w->isMyPlayer) continue;
        ++mine;
        EXPECT_EQ(w->iconAvatar->sprite, avatars[9]);
    }
    EXPECT_EQ(mine, 2);  // the quarter-final and the semi-final
}

TEST_F(TournamentScreensTest, ANewTournamentCostsTheLastKeyAndShufflesInANewFirstGroup) {
    HomeManager* home = LoadHome();
    LoseQuarterFinal();
    PanelTournament* screen = OpenBracket(home);
    // Set after the bracket is open, so exactly one key is left at the moment of the press.
    TournamentController::CurrentKeyTournament(1);
    const std::string old = Store().GetString(GameConfig::DATA_TOURNAMENT);

    Press(screen->buttonContinue);
    // No frame runs between the press and these checks: the key, the round, the done mark and the
    // new bracket are all updated within the click, before the shuffle has played.
    EXPECT_EQ(Keys(), 0);
    EXPECT_EQ(TournamentController::CurrentRoundValue(), 0);
    EXPECT_EQ(TournamentController::CurrentDoneTournament(), 0);
    EXPECT_NE(Store().GetString(GameConfig::DATA_TOURNAMENT), old);
    EXPECT_EQ(Store().GetInt(GameConfig::IS_GENERATE_TOURNAMENT, 0), 1);
    EXPECT_EQ(screen->textButton->sprite, screen->textButtonSprite[1]);
    // The old bracket is gone: only the first group shows, shuffling.
    for (int g = 1; g < 4; ++g) EXPECT_EQ(Shown(*screen, g), 0);
    for (const auto& board : screen->groupScoreBoard) EXPECT_FALSE(board->activeSelf());
    EXPECT_EQ(Shown(*screen, 0), 8);
    EXPECT_FALSE(Open(screen->panelGetMoreKey));

    // Ten steps of 0.05 s, then the real first group.
    Seconds(1.2f);
    const PlayerData bracket = Bracket();
    const auto& avatars = DataCommon::s_Instance()->listAvatar;
    for (int i = 0; i < 8; ++i) {
        // This relies on the first eight entries of the list being group 0 in stored order.
        const PlayerBaseTournament& w = *screen->listPlayerTournament[i];
        EXPECT_EQ(w.iconAvatar->sprite, avatars[bracket.groupPlayersData[0].playerData[i].idAvatar]) << i;
    }
    EXPECT_TRUE(screen->buttonContinue->interactable);
}

TEST_F(TournamentScreensTest, WithoutAKeyANewTournamentOpensTheKeyPanelAndChangesNothing) {
    HomeManager* home = LoadHome();
    LoseQuarterFinal();
    PanelTournament* screen = OpenBracket(home);
    TournamentController::CurrentKeyTournament(0);
    const std::string old = Store().GetString(GameConfig::DATA_TOURNAMENT);

    Press(screen->buttonContinue);
    Seconds(0.4f);
    EXPECT_TRUE(Open(screen->panelGetMoreKey));
    EXPECT_EQ(Keys(), 0);
    // The round stays at 3 and the champion stays visible, so a refused start leaves the finished
    // bracket readable.
    EXPECT_EQ(TournamentController::CurrentRoundValue(), 3);
    EXPECT_EQ(Store().GetString(GameConfig::DATA_TOURNAMENT), old);
    EXPECT_EQ(Shown(*screen, 3), 1);

    // The back key closes the key panel only.
    home->HandleBackKey();
    Seconds(0.4f);
    EXPECT_FALSE(Open(screen->panelGetMoreKey));
    EXPECT_TRUE(Open(home->panelTournament));
}

TEST_F(TournamentScreensTest, ThreeKeysCostAThousandCoinsAndNothingHappensWithLess) {
    struct Case {
        int coins, keys;
        int keysAfter, coinsAfter;
        bool closes;
    };
    // The first case ends on 1 + 3 = 4 keys, so a purchase is not cut to the three at which the
    // waiting time disappears. The second is one coin short, and the third leaves 2500 - 1000 =
    // 1500 coins.
    for (const Case c :
         {Case{1000, 1, 4, 0, true}, Case{999, 1, 1, 999, false}, Case{2500, 0, 3, 1500, true}}) {
        SCOPED_TRACE(c.coins);
        HomeManager* home = LoadHome();
        // The store outlives the scene load, so each case sets its own coins and keys over what
        // the previous one left.
        Store().SetInt(GameConfig::TOTAL_COIN, c.coins);
        TournamentController::CurrentKeyTournament(c.keys);
        PanelTournament* screen = OpenBracket(home);
        auto* more = static_cast<PanelGetMoreKey*>(screen->panelGetMoreKey.get());
        more->OpenPanel();
        Seconds(0.4f);
        // Press() requires an enabled button, so even with 999 coins the buy button can be
        // clicked; the refusal happens inside the click.
        Press(more->buttonBuyKey);
        Seconds(0.4f);
        EXPECT_EQ(Keys(), c.keysAfter);
        EXPECT_EQ(Coins(), c.coinsAfter);
        EXPECT_EQ(Open(screen->panelGetMoreKey), !c.closes);
    }
}

TEST_F(TournamentScreensTest, TheVideoButtonWaitsForAVideoAndAWatchedVideoLeavesExactlyOneKey) {
    HomeManager* home = LoadHome();
    TournamentController::CurrentKeyTournament(0);
    PanelTournament* screen = OpenBracket(home);
    auto* more = static_cast<PanelGetMoreKey*>(screen->panelGetMoreKey.get());
    more->OpenPanel();
    Frames(2);
    EXPECT_EQ(PanelGetMoreKey::Instance(), more);
    EXPECT_FALSE(more->buttonVideoAds->interactable);
    // Called directly, because Press() would fail on the disabled button.
    more->WatchVideoToGetKey();  // none loaded: nothing happens
    EXPECT_EQ(Keys(), 0);

    int shown = 0;
    // The two hooks stand in for the video service. The second captures a local by reference, so
    // it must not be called once the test body has ended.
    more->isRewardedVideoLoaded = [] { return true; };
    more->showRewardedVideo = [&shown] { ++shown; };
    // The button picks up the hook's answer on the next frame, not when the hook is assigned.
    Frames(1);
    EXPECT_TRUE(more->buttonVideoAds->interactable);
    Press(more->buttonVideoAds);
    EXPECT_EQ(shown, 1);
    // Showing the video gives no key by itself; this call reports that it was watched, adds the
    // key and closes the panel.
    more->GetReward();
    Seconds(0.4f);
    EXPECT_EQ(Keys(), 1);
    EXPECT_FALSE(Open(screen->panelGetMoreKey));
}

TEST_F(TournamentScreensTest, TheKeyCountShowsTheWaitForTheNextKey) {
    HomeManager* home = LoadHome();
    PanelTournament* screen = OpenBracket(home);
    EXPECT_EQ(screen->textNumOfKey->text, "3");
    EXPECT_EQ(screen->textTimeNextKey->text, "");  // full: nothing to wait for
    // The count must drop below three first, since no time is shown at three. With 100 s counted
    // the label reads 18 * 60 + 20 = 1100 s, which fits a full wait of 1200 s.
    TournamentController::CurrentKeyTournament(2);
    Model()->timeCountingDown = 100;
    Frames(1);
    EXPECT_EQ(screen->textNumOfKey->text, "2");
    EXPECT_EQ(screen->textTimeNextKey->text, "18:20");
}

// ---- the tournament result -----------------------------------------------------------------

class TournamentResultPanelTest : public TournamentScreensTest {
  protected:
    // A match of the tournament finished with the player's outcome, as the next-round button
    // leaves the model (the round already closed), and the result panel opened.
    PanelResultTournament* OpenResult(int roundAfter, bool won) {
        GameConfig::SetGameMode(GameMode::Tournament);
        Load("Game");
        // The outcome is set after the scene has loaded and before OpenPanel(), because opening
        // reads it and pays straight away. No frame has run when the panel is returned, so a test
        // sees its first state.
        TournamentController::CurrentRoundValue(roundAfter);
        TournamentController::CurrentDoneTournament(1);
        GamePlayUI::s_Instance()->isWin = won;
        auto* panel = static_cast<PanelResultTournament*>(
            GamePlayUI::s_Instance()->panelsGamePlay.panelResultTournament.get());
        panel->OpenPanel();
        return panel;
    }
};

TEST_F(TournamentResultPanelTest, TitleShadowAndRewardFollowTheOutcome) {
    struct Case {
        const char* outcome;
        int roundAfter;
        bool won;
        int reward;  // entries 0, 1, 2 of the catalogue: 100, 250, 600
    };
    // Round 3 is reached by both finalists, so isWin decides between entries 1 and 2. A loss that
    // leaves the round at 1 pays entry 0.
    for (const Case c : {Case{"lost a quarter-final", 1, false, 100}, Case{"lost the final", 3, false, 250},
                         Case{"won the final", 3, true, 600}}) {
        SCOPED_TRACE(c.outcome);
        Store().SetInt(GameConfig::TOTAL_COIN, 40);
        // The paid mark is stored, so without clearing it only the first case would pay.
        Store().SetInt(GameConfig::DATA_REWARD_TOURNAMENT_PAID, 0);
        PanelResultTournament* panel = OpenResult(c.roundAfter, c.won);
        EXPECT_EQ(Coins(), 40 + c.reward);
        EXPECT_EQ(panel->textCoinRecieve->text, std::to_string(c.reward));
        EXPECT_EQ(panel->imageTitle->sprite, panel->resultText[c.won ? 0 : 1]);
        EXPECT_EQ(panel->imageShadow->gameObject().activeSelf(), !c.won);
        EXPECT_EQ(panel->textUserName->text, GameConfig::PLAYER_NAME);  // no profile yet
        EXPECT_FALSE(panel->buttonDoubleCoin->gameObject().activeSelf());
        // Doubling shows twice the reward and pays nothing more (the panel listens once started).
        Frames(1);
        EventDispatcher::Instance().PostEvent(EventID::DoubleCoin);
        EXPECT_EQ(panel->textCoinRecieve->text, std::to_string(2 * c.reward));
        EXPECT_EQ(panel->textCoinRecieve->color, panel->textColor);
        EXPECT_EQ(Coins(), 40 + c.reward);
    }
}

TEST_F(TournamentResultPanelTest, TheBalanceShownFirstIsTheOneBeforePaymentAndTheCountUpEndsOnTheStoredOne) {
    Store().SetInt(GameConfig::TOTAL_COIN, 500);
    PanelResultTournament* panel = OpenResult(1, false);
    EXPECT_EQ(panel->textTotalCoin->text, "500");
    EXPECT_EQ(Coins(), 600);
    EXPECT_FALSE(panel->psCoinAdd->activeSelf());
    // The 54 frames here and the 9 after them make 1.05 s, just past the start of the count-up.
    // Another second brings it to its end, while the stored balance was 600 from the start.
    Seconds(0.9f);
    EXPECT_EQ(panel->textTotalCoin->text, "500");  // the count-up starts after 1 s
    Seconds(0.15f);
    EXPECT_TRUE(panel->psCoinAdd->activeSelf());
    EXPECT_NE(panel->textTotalCoin->text, "500");
    Seconds(1.f);
    EXPECT_EQ(panel->textTotalCoin->text, "600");
}

TEST_F(TournamentResultPanelTest, TheRewardIsPaidOnceWhenThePanelOpensTwiceOrTheAppStopsAfterPaying) {
    Store().SetInt(GameConfig::TOTAL_COIN, 500);
    PanelResultTournament* panel = OpenResult(3, true);
    EXPECT_EQ(Coins(), 1100);
    // Hiding and reopening runs the whole opening again. The stored mark stops a second payment,
    // and the label still starts from 1100 - 600 = 500.
    panel->gameObject().SetActive(false);
    panel->OpenPanel();
    EXPECT_EQ(Coins(), 1100);
    EXPECT_EQ(panel->textTotalCoin->text, "500");  // the same count-up as the first time
    Seconds(2.f);
    EXPECT_EQ(panel->textTotalCoin->text, "1100");

    // The app stops right after paying, and the result comes up again in the next run.
    Restart();
    OpenResult(3, true);
    EXPECT_EQ(Coins(), 1100);

    // The next tournament pays again.
    Model()->ResetTournament();
    OpenResult(1, false);
    EXPECT_EQ(Coins(), 1200);
}

TEST_F(TournamentResultPanelTest, TheHomeButtonLandsOnTheBracketReadingNewTournament) {
    HomeManager* home = LoadHome();
    LoseQuarterFinal();
    ASSERT_NE(home, nullptr);
    // This replaces the Home scene, so home must not be used from here on. It also puts the round
    // back to 1, and the later value of 3 shows that the bracket screen drew the rest itself.
    PanelResultTournament* panel = OpenResult(1, false);
    Seconds(0.5f);
    Press(panel->buttonHome);
    // Leaving the Game scene takes a varying number of frames, so the test ticks until the bracket
    // screen exists, for at most 5 s. Stopping here on failure also protects the use of the screen
    // below.
    ASSERT_TRUE(
        rt->RunUntil([] { return engine::FindObjectOfType<PanelTournament>() != nullptr; }, 5.f, kDt));
    Seconds(2.5f);
    PanelTournament* screen = Screen();
    EXPECT_EQ(rt->engine.sceneManager().activeScene()->name(), "Home");
    EXPECT_EQ(TournamentController::CurrentRoundValue(), 3);
    EXPECT_EQ(Shown(*screen, 3), 1);
    EXPECT_EQ(screen->textButton->sprite, screen->textButtonSprite[0]);
}

}  // namespace
