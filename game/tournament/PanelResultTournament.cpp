/*
 * Shows the outcome of a tournament and pays its reward. Opening the panel works out the balance
 * to count up from, starts the delayed animation and then pays. A finished rewarded video leads to
 * DoubleReward, which pays again and posts DoubleCoin; the panel hears that event itself and
 * replays the animation with the doubled amount. Two stored flags, paid and doubled, keep
 * reopening from paying twice.
 */
#include "game/tournament/PanelResultTournament.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "game/common/EventDispatcher.h"
#include "game/common/GameConfig.h"
#include "game/match/GamePlayUI.h"
#include "game/shell/LoadSceneManager.h"
#include "game/tournament/TournamentController.h"

namespace {

// Without a match HUD the result counts as lost.
bool HumanWon() {
    auto* hud = GamePlayUI::s_Instance();
    return hud && hud->isWin;
}

}  // namespace

bool PanelResultTournament::IsRewardPaid() {
    return engine::Prefs::Get().GetInt(GameConfig::DATA_REWARD_TOURNAMENT_PAID, 0) == 1;
}

bool PanelResultTournament::IsRewardDoubled() {
    return engine::Prefs::Get().GetInt(GameConfig::DATA_REWARD_TOURNAMENT_DOUBLED, 0) == 1;
}

void PanelResultTournament::OnStart() {
    EventDispatcher::Instance().RegisterListener(EventID::DoubleCoin,
                                                 {this, &PanelResultTournament::EffectDoubleCoin});
    m_Listening = true;
    if (auto* b = buttonHome.get()) {
        engine::Ref<PanelResultTournament> self(this);
        b->onClick.AddListener([self] {
            if (auto* p = self.get()) p->BackHomeTournament();
        });
    }
    if (auto* b = buttonDoubleCoin.get()) {
        engine::Ref<PanelResultTournament> self(this);
        b->onClick.AddListener([self] {
            auto* p = self.get();
            // The button is polled once per frame, so the video is checked again at the click
            // itself. The reward callback checks its own Ref, as the panel may be gone when the
            // video ends.
            if (!p || !p->showRewardedVideo || !p->isRewardedVideoLoaded || !p->isRewardedVideoLoaded())
                return;
            p->showRewardedVideo([self] {
                if (auto* panel = self.get()) panel->DoubleReward();
            });
        });
    }
}

void PanelResultTournament::OnDestroy() {
    if (!m_Listening || !EventDispatcher::HasInstance()) return;
    EventDispatcher::Instance().RemoveListener(EventID::DoubleCoin,
                                               {this, &PanelResultTournament::EffectDoubleCoin});
}

void PanelResultTournament::OnEnable() {
    auto* loader = LoadSceneManager::s_Instance();
    // The balance must be read before ShowInfomationPanel pays, or the count would start from the
    // total that already holds the reward.
    const int balance = loader ? loader->LoadTotalCoin() : 0;
    auto* tournament = TournamentController::Instance();
    m_CoinRecieve = tournament ? tournament->GetCoinRecieveTournament() : 0;
    if (!tournament) engine::Log::Warning("PanelResultTournament: no TournamentController, no reward");
    // Opened again for a tournament already paid, the panel counts up to the same balance as the
    // first time.
    const int before = IsRewardPaid() ? std::max(balance - m_CoinRecieve, 0) : balance;
    if (auto* t = textTotalCoin.get()) t->text = std::to_string(before);
    m_CountUp = StartTask(WaitStartAnim(m_WaitTime));
    ShowInfomationPanel();
}

void PanelResultTournament::ShowInfomationPanel() {
    // The reward is paid once per tournament, however often the panel opens.
    if (!IsRewardPaid()) {
        if (auto* loader = LoadSceneManager::s_Instance()) {
            // The paid flag is set only together with the payment, so without a wallet the reward
            // stays due.
            loader->AddSubCoin(m_CoinRecieve);
            engine::Prefs::Get().SetInt(GameConfig::DATA_REWARD_TOURNAMENT_PAID, 1);
        } else {
            engine::Log::Warning("PanelResultTournament: no wallet, the reward waits for the next opening");
        }
    }
    const bool won = HumanWon();
    if (auto* title = imageTitle.get()) title->sprite = resultText[won ? 0 : 1];
    if (auto* shadow = imageShadow.get()) shadow->gameObject().SetActive(!won);
    if (auto* t = textUserName.get()) {
        std::string name;
        if (auto* hud = GamePlayUI::s_Instance()) name = hud->m_UserData.userName;
        // An empty name, or no HUD to ask, falls back to the default player name.
        t->text = name.empty() ? GameConfig::PLAYER_NAME : name;
    }
    if (auto* t = textCoinRecieve.get()) t->text = std::to_string(m_CoinRecieve);
}

engine::FrameTask PanelResultTournament::WaitStartAnim(float waitTime) {
    // Switched off before the wait, so that switching it on afterwards is a fresh activation even
    // on a replay.
    if (auto* ps = psCoinAdd.get()) ps->SetActive(false);
    co_await engine::WaitForSeconds{waitTime};
    if (auto* effect = effectAddCoin.get()) effect->AnimationCoin(m_CoinRecieve);
    if (auto* ps = psCoinAdd.get()) ps->SetActive(true);
}

void PanelResultTournament::EffectDoubleCoin(const std::any&) {
    // The earlier run may still be waiting; stopping it keeps two animations from overlapping.
    StopTask(m_CountUp);
    m_CountUp = StartTask(WaitStartAnim(m_WaitTime));
    if (auto* t = textCoinRecieve.get()) {
        // Only the text is doubled: for a reward of 100 it reads 200, while m_CoinRecieve stays
        // 100, the amount of each payment.
        t->text = std::to_string(2 * m_CoinRecieve);
        t->color = textColor;
    }
}

void PanelResultTournament::OnUpdate() {
    auto* b = buttonDoubleCoin.get();
    if (!b) return;
    // Checked every frame, because a video can finish loading, or be used up, while the panel is
    // open. The panel does this since a hidden button could not bring itself back.
    const bool offered = !IsRewardDoubled() && isRewardedVideoLoaded && isRewardedVideoLoaded();
    if (b->gameObject().activeSelf() != offered) b->gameObject().SetActive(offered);
}

void PanelResultTournament::DoubleReward() {
    // The second payment needs the first one made, and a repeated callback for the same tournament
    // pays nothing.
    if (IsRewardDoubled() || !IsRewardPaid()) return;
    auto* loader = LoadSceneManager::s_Instance();
    if (!loader) {
        engine::Log::Warning("PanelResultTournament: no wallet, the second reward is not paid");
        return;
    }
    loader->AddSubCoin(m_CoinRecieve);
    // The flag is stored before the event goes out, so listeners already see the reward as
    // doubled.
    engine::Prefs::Get().SetInt(GameConfig::DATA_REWARD_TOURNAMENT_DOUBLED, 1);
    EventDispatcher::Instance().PostEvent(EventID::DoubleCoin);
}

void PanelResultTournament::BackHomeTournament() {
    // Handed to the loader rather than posted here, where the match scene is still the current
    // one. The event asks for the bracket panel of the home screen.
    auto backToBracket = [] {
        EventDispatcher::Instance().PostEvent(EventID::InMainMenu, PanelID::Tournament);
    };
    if (auto* loader = LoadSceneManager::s_Instance()) {
        loader->LoadScene(SceneEnum::Home, backToBracket);
        return;
    }
    engine::Log::Warning("PanelResultTournament: no LoadSceneManager, loading \"Home\" directly");
    engine::Engine::Get().sceneManager().LoadScene("Home");
}
