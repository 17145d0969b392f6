/*
 * Shows the tournament bracket and leads on to the next match or a new tournament. Opening the
 * panel asks TournamentController for the round, then FillData reads the stored bracket and
 * reveals it group by group. A new tournament first plays a shuffle of avatars, which ends by
 * starting FillData for the first group. The continue button is enabled only at the end of
 * FillData, so a reveal has to finish first. Each frame also refreshes the key count and the wait
 * for the next key.
 */
#include "game/tournament/PanelTournament.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/json/Json.h"
#include "engine/store/Prefs.h"
#include "game/collection/DataCommon.h"
#include "game/common/EventDispatcher.h"
#include "game/common/GameConfig.h"
#include "game/shell/SoundManager.h"
#include "game/tournament/PlayerData.h"
#include "game/tournament/TournamentController.h"

namespace {

// Both labels are indexes into textButtonSprite.
constexpr int LABEL_NEW_TOURNAMENT = 0;
constexpr int LABEL_CONTINUE = 1;

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (auto* g = go.get()) g->SetActive(shown);
}

// "mm:ss" of a wait, rounded up so the last second reads 00:01, not 00:00.
std::string Clock(float seconds) {
    // 65.2 seconds round up to 66 and read 01:06. A negative wait is held at 0 and reads 00:00.
    int s = static_cast<int>(std::ceil(std::max(seconds, 0.f)));
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", s / 60, s % 60);
    return buf;
}

}  // namespace

void PanelTournament::OnStart() {
    if (auto* b = buttonContinue.get()) {
        engine::Ref<PanelTournament> self(this);
        b->onClick.AddListener([self] {
            if (auto* p = self.get()) p->ContinueToStartGame();
        });
    }
    EventDispatcher::Instance().RegisterListener(EventID::ChooseAvatar,
                                                 {this, &PanelTournament::ChangeAvatarMyPlayer});
    m_Listening = true;
}

void PanelTournament::OnDestroy() {
    // OnStart may not have run, and the dispatcher may already be gone; in both cases there is
    // nothing to remove.
    if (!m_Listening || !EventDispatcher::HasInstance()) return;
    EventDispatcher::Instance().RemoveListener(EventID::ChooseAvatar,
                                               {this, &PanelTournament::ChangeAvatarMyPlayer});
}

void PanelTournament::OnEnable() {
    LoadTournament();
}

void PanelTournament::OnUpdate() {
    CountingTimeGetKey();
}

void PanelTournament::LoadTournament() {
    m_IsGeneratorGroup8 = engine::Prefs::Get().GetInt(GameConfig::IS_GENERATE_TOURNAMENT, 0) != 0;
    // The avatars must be in place before SetUpDataTournament, which may start the shuffle that
    // draws from them.
    if (const auto* data = DataCommon::s_Instance()) m_ListAvatar = data->listAvatar;
    SetUpDataTournament();
}

void PanelTournament::SetUpDataTournament() {
    auto* tournament = TournamentController::Instance();
    if (!tournament) {
        engine::Log::Warning("PanelTournament: no TournamentController, the bracket stays empty");
        SetButtonEnabled(false);
        return;
    }
    int n = tournament->CurrentRoundValue();
    // Round -1 stands for a tournament not yet begun. FillData(-1) then reveals no group; the
    // first one appears when the shuffle calls FillData(0).
    if (n == -1) RandomPlayersRound1();
    if (tournament->CurrentDoneTournament() == 1) {
        // A finished tournament is completed before the bracket is read, and n is moved to the
        // final so that all rounds up to it are revealed.
        tournament->AutoFinishTournament();
        n = static_cast<int>(CurrentRound::Final);
        SetLabel(LABEL_NEW_TOURNAMENT);
    } else {
        SetLabel(LABEL_CONTINUE);
    }
    SetButtonEnabled(false);
    StartTask(FillData(n));
}

engine::FrameTask PanelTournament::FillData(int indexRound) {
    // The bracket comes from storage, not from the controller, so whatever should be shown must be
    // saved before this runs.
    const std::string stored = engine::Prefs::Get().GetString(GameConfig::DATA_TOURNAMENT);
    std::optional<PlayerData> bracket;
    if (!stored.empty()) bracket = engine::json::FromJson<PlayerData>(stored);
    if (!bracket) {
        // Nothing to play on: the button stays disabled until a bracket exists.
        if (!stored.empty()) engine::Log::Warning("PanelTournament: the stored bracket does not read back");
        co_return;
    }
    SetButtonEnabled(false);
    const int groups = static_cast<int>(bracket->groupPlayersData.size());
    // indexRound is inclusive: round 2 reveals groups 0, 1 and 2. The second bound covers a
    // bracket that holds fewer groups so far.
    for (int i = 0; i <= indexRound && i < groups; ++i) {
        if (i > 0) {
            // Group i brings up the score board and the decoration of the step before it: group 1
            // shows entry 0 of both lists. Group 0 has no step before it.
            if (i - 1 < static_cast<int>(groupScoreBoard.size())) Show(groupScoreBoard[i - 1], true);
            if (i - 1 < static_cast<int>(groupNextRound.size())) Show(groupNextRound[i - 1], true);
        }
        for (auto& ref : listPlayerTournament) {
            PlayerBaseTournament* widget = ref.get();
            if (!widget) continue;
            for (const PlayerBaseData& entry : bracket->groupPlayersData[i].playerData) {
                // The index alone is not enough: a widget takes an entry only when its round type
                // matches too.
                if (entry.index != widget->indexData || entry.roundType != widget->roundType) continue;
                widget->gameObject().SetActive(true);
                widget->SetInfoPlayerBase(entry.isMyPlayer, entry.idAvatar, entry.isWinner, entry.score);
            }
        }
        // The wait between groups makes the bracket appear round by round.
        co_await engine::WaitForSeconds{TIME_REVEAL_GROUP};
    }
    SetButtonEnabled(true);
}

void PanelTournament::RandomPlayersRound1() {
    // The flag mirrors the stored IS_GENERATE_TOURNAMENT value, so opening the panel again does
    // not repeat the shuffle.
    if (m_IsGeneratorGroup8) return;
    for (int i = 0; i < m_MaxPlayerRound1 && i < static_cast<int>(listPlayerTournament.size()); ++i)
        if (auto* widget = listPlayerTournament[i].get()) widget->gameObject().SetActive(true);
    StartTask(Random8NewPlayers());
    m_IsGeneratorGroup8 = true;
    engine::Prefs::Get().SetInt(GameConfig::IS_GENERATE_TOURNAMENT, 1);
}

// The shuffle is for show: it changes icons and stores nothing. With 10 steps of 0.1 seconds it
// would last about a second before the stored players replace the random faces.
engine::FrameTask PanelTournament::Random8NewPlayers() {
    for (int step = 0; step < m_CountTimesRandomAvatar; ++step) {
        for (int i = 0; i < m_MaxPlayerRound1 && i < static_cast<int>(listPlayerTournament.size()); ++i) {
            auto* widget = listPlayerTournament[i].get();
            // An empty avatar list must be skipped, as there would be no valid index to draw.
            if (!widget || m_ListAvatar.empty()) continue;
            if (auto* icon = widget->iconAvatar.get())
                icon->sprite = m_ListAvatar[engine::Random::Range(0, static_cast<int>(m_ListAvatar.size()))];
        }
        co_await engine::WaitForSeconds{TIME_SHUFFLE_STEP};
    }
    StartTask(FillData(0));
}

void PanelTournament::ContinueToStartGame() {
    if (auto* sm = SoundManager::s_Instance()) {
        sm->PlayOnShoot(SoundType::MenuTap);
        sm->StopMusic();
    }
    GameConfig::SetGameMode(GameMode::Tournament);
    auto* tournament = TournamentController::Instance();
    if (!tournament) {
        engine::Log::Warning("PanelTournament: no TournamentController, nothing to continue");
        return;
    }
    // Either sign ends the tournament: a round past Round3, or the done flag, which can be set
    // earlier.
    const bool over = tournament->CurrentRoundValue() > static_cast<int>(CurrentRound::Round3) ||
                      tournament->CurrentDoneTournament() == 1;
    if (!over) {
        // Going on with a running tournament costs no key; the match is started from the skill
        // panel.
        if (auto* skill = panelChooseSkill.get()) skill->OpenPanel();
        return;
    }
    const int keys = TournamentController::CurrentKeyTournament();
    if (keys < 1) {
        if (auto* more = panelGetMoreKey.get()) more->OpenPanel();
        return;
    }
    // One key pays for a new tournament: 3 keys become 2. It is taken only after the check above,
    // so the count cannot fall below 0.
    TournamentController::CurrentKeyTournament(keys - 1);
    tournament->ResetTournament();
    // Must come before RandomPlayersRound1: it clears m_IsGeneratorGroup8, without which that call
    // would return at once and no new bracket would be shown.
    ResetTournament();
    RandomPlayersRound1();
}

void PanelTournament::ResetTournament() {
    m_IsGeneratorGroup8 = false;
    SetLabel(LABEL_CONTINUE);
    // Hides what FillData had revealed, so the new tournament starts from a bare bracket.
    for (auto& board : groupScoreBoard) Show(board, false);
    for (auto& ref : listPlayerTournament)
        if (auto* widget = ref.get()) widget->Reset();
    for (auto& deco : groupNextRound) Show(deco, false);
}

void PanelTournament::ChangeAvatarMyPlayer(const std::any& param) {
    // 0 is the fallback given for an event without an int payload.
    const int avatar = EventDispatcher::Unbox<int>(param, 0);
    for (auto& ref : listPlayerTournament)
        if (auto* widget = ref.get(); widget && widget->isMyPlayer) widget->ShowAvatar(avatar);
}

void PanelTournament::CountingTimeGetKey() {
    auto* tournament = TournamentController::Instance();
    const int keys = TournamentController::CurrentKeyTournament();
    if (auto* t = textNumOfKey.get()) t->text = std::to_string(keys);
    if (auto* t = textTimeNextKey.get()) {
        const bool refilling = tournament && keys < GameConfig::MAX_KEY;
        // timeCountingDown is the time already waited, so it is taken from the full wait. If that
        // were 300 seconds with 65.5 gone, 234.5 would remain and read 03:55. With full keys the
        // text is blank.
        t->text = refilling ? Clock(GameConfig::TIME_COUNTING_GET_KEY - tournament->timeCountingDown) : "";
    }
}

UIController* PanelTournament::ActiveSubPanel() const {
    // activeInHierarchy also counts a panel as closed when one of its parents is hidden. If both
    // panels are open, the skill panel is returned.
    auto open = [](const engine::Ref<UIController>& p) { return p && p->gameObject().activeInHierarchy(); };
    if (open(panelChooseSkill)) return panelChooseSkill.get();
    if (open(panelGetMoreKey)) return panelGetMoreKey.get();
    return nullptr;
}

void PanelTournament::SetLabel(int entry) {
    auto* image = textButton.get();
    // An entry without a sprite leaves the present label in place.
    if (!image || entry < 0 || entry >= static_cast<int>(textButtonSprite.size())) return;
    image->sprite = textButtonSprite[entry];
}

void PanelTournament::SetButtonEnabled(bool enabled) {
    if (auto* b = buttonContinue.get()) b->interactable = enabled;
}
