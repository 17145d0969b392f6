/*
 * Runs adverts inside the real game scenes, where panels, managers and match flow meet the house
 * ad network. Two networks are installed and reachability is forced on before the runtime is
 * built; the tests then load a scene and move time forward in fixed ticks, since loads, videos and
 * the match intro all need ticks to progress. One test follows a rewarded video from the
 * tournament result panel to the coin total, the other an interstitial that holds back kick-off.
 * Coins are read from the preference store, so the checks see what was saved.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestProcess.h"
#include "content/Runtime.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/store/Prefs.h"
#include "game/ads/AdReachability.h"
#include "game/ads/AdmobManager.h"
#include "game/ads/AdmobManager1.h"
#include "game/ads/HouseAdNetwork.h"
#include "game/ads/HouseAdView.h"
#include "game/common/GameConfig.h"
#include "game/match/GameController.h"
#include "game/match/GamePlayUI.h"
#include "game/tournament/PanelResultTournament.h"
#include "game/tournament/TournamentController.h"

namespace {

// The real scenes with the house network answering after half a second and the network up.
class AdvertScenesTest : public GameProcessTest {
  protected:
    void SetUp() override {
        GameProcessTest::SetUp();
        HouseAdNetwork::Config c;
        c.loadDelay = 0.5f;
        c.cards = HouseAdNetwork::LoadCards();
        AdNetworks::Install(std::make_unique<HouseAdNetwork>(c), std::make_unique<HouseAdNetwork>(c));
        AdReachability::Override(true);
        rt = std::make_unique<Runtime>();
    }
    void TearDown() override {
        // The network is reset while the runtime still exists, the reverse of the order in SetUp.
        HouseAdNetwork::ResetAll();
        rt.reset();
        GameProcessTest::TearDown();
    }
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest whole tick, so a product just under a whole number does
        // not lose one: 5.2 s gives 312 ticks.
        for (int i = 0, n = static_cast<int>(s * 60.f + 0.5f); i < n; ++i) rt->engine.Tick(1.f / 60.f);
    }
    static int Coins() { return engine::Prefs::Get().GetInt(GameConfig::TOTAL_COIN, 0); }

    std::unique_ptr<Runtime> rt;
};

TEST_F(AdvertScenesTest, TheDoubleCoinVideoWatchedToTheEndPaysTheTournamentRewardOnceMore) {
    engine::Prefs::Get().SetInt(GameConfig::TOTAL_COIN, 40);
    GameConfig::SetGameMode(GameMode::Tournament);
    rt->engine.sceneManager().LoadScene("Game");
    Seconds(0.1f);
    // These two values put the panel in the state that pays 100, so the 40 coins stored above
    // become 140.
    TournamentController::CurrentRoundValue(1);
    TournamentController::CurrentDoneTournament(1);
    auto* panel = static_cast<PanelResultTournament*>(
        GamePlayUI::s_Instance()->panelsGamePlay.panelResultTournament.get());
    panel->OpenPanel();
    // The panel is opened over the match's intro here; at a real tournament end the match is over.
    HouseAdNetwork::matchInPlay = {};
    EXPECT_EQ(Coins(), 140);  // a lost quarter-final pays 100
    engine::GameObject& button = panel->buttonDoubleCoin->gameObject();
    EXPECT_FALSE(button.activeSelf());  // no video loaded yet
    // Twice the half-second load delay, so the video is ready and the button has had ticks in
    // which to appear.
    Seconds(1);
    ASSERT_TRUE(button.activeSelf());
    panel->buttonDoubleCoin->onClick.Invoke();
    ASSERT_TRUE(HouseAdNetwork::IsCardShowing());
    // The reward arrives when the video has run its length, while the card is still open: 140 +
    // 100 = 240 coins, and the panel shows the doubled 200.
    Seconds(5.2f);
    EXPECT_EQ(Coins(), 240);
    EXPECT_EQ(panel->textCoinRecieve->text, "200");
    HouseAdView::Current()->Close();
    Seconds(1);
    EXPECT_FALSE(button.activeSelf());  // doubled once per tournament
    // A late reward report and a direct call both try to double again; the total must stay at 240.
    AdmobManager::Instance()->HandleRewardBasedVideoRewarded();
    panel->DoubleReward();
    EXPECT_EQ(Coins(), 240);
}

TEST_F(AdvertScenesTest, AMatchFromTheLevelChoiceShowsItsInterstitialBeforeKickOffAndWaitsForIt) {
    rt->engine.sceneManager().LoadScene("Home");
    Seconds(1);  // the run's interstitial loads
    ASSERT_TRUE(AdmobManager1::Instance());
    ASSERT_TRUE(AdmobManager1::Instance()->IsInterstitialLoaded());
    // Marks an interstitial as due, so that loading the match shows the one already loaded.
    AdmobManager1::Instance()->fullShow = true;
    GameController* gc = rt->LoadMatch();
    ASSERT_TRUE(gc);
    EXPECT_TRUE(HouseAdNetwork::IsCardShowing());
    Seconds(3);
    EXPECT_EQ(gc->State().State(), GameState::NotStart);  // the intro waits behind the card
    HouseAdView::Current()->Close();
    Seconds(2);
    EXPECT_EQ(gc->State().State(), GameState::Start);
    EXPECT_FALSE(HouseAdNetwork::IsCardShowing());
}

}  // namespace
