/*
 * Keeps the bracket in memory and mirrors it as JSON in the preference store, beside separate
 * integers for the round, the done flag and the keys. A bracket must be in memory, generated or
 * read back, before a closing round can be scored. Each NextRound event then raises the stored
 * round, scores the pairs, copies the winners forward and saves. The opponent and the CPU level
 * reach the match through the same store. Independently of the bracket, keys refill from frame
 * time while running and from the wall clock after a pause or restart, both feeding
 * timeCountingDown.
 */
#include "game/tournament/TournamentController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "game/collection/DataCommon.h"
#include "game/common/EventDispatcher.h"
#include "game/common/GameConfig.h"
#include "game/match/GamePlayUI.h"

namespace {

constexpr const char* LOCAL_USER_DATA = "LOCAL_USER_DATA";
// The last round with a match in it; a stored round above this means the bracket is decided.
constexpr int FINAL_ROUND = static_cast<int>(CurrentRound::Round3);

engine::IPreferenceStore& Store() {
    return engine::Prefs::Get();
}

}  // namespace

// ---- stored state ---------------------------------------------------------------------------

int TournamentController::CurrentRoundValue() {
    // An absent value reads as -1, the same as "no bracket", so a first start leads
    // LoadDataTournament to generate one.
    return Store().GetInt(GameConfig::DATA_CURRENT_ROUND, -1);
}
void TournamentController::CurrentRoundValue(int value) {
    Store().SetInt(GameConfig::DATA_CURRENT_ROUND, value);
}
int TournamentController::CurrentKeyTournament() {
    // Bought keys go past MAX_KEY; the bound only keeps a buy or a spend from wrapping round.
    return GameConfig::GetIntInRange(GameConfig::DATA_CURRENT_KEY, 0, GameConfig::MAX_KEY_STORED,
                                     GameConfig::MAX_KEY);
}
void TournamentController::CurrentKeyTournament(int value) {
    // Stored as given; the range is applied on the reading side.
    Store().SetInt(GameConfig::DATA_CURRENT_KEY, value);
}
int TournamentController::CurrentDoneTournament() {
    return Store().GetInt(GameConfig::DATA_DONETOURNAMENT, 0);
}
void TournamentController::CurrentDoneTournament(int value) {
    Store().SetInt(GameConfig::DATA_DONETOURNAMENT, value);
}

// ---- lifecycle ------------------------------------------------------------------------------

void TournamentController::OnStart() {
    // A copy brought by a reloaded scene is on its way out.
    if (Instance() != this) return;
    // Restored before CaculateTimeReturn, which adds to this value; loading it afterwards would
    // overwrite the time just credited.
    timeCountingDown = Store().GetFloat(GameConfig::TIME_COUTING_KEY, 0.f);
    // A count that is not a number never reaches the next key.
    if (!std::isfinite(timeCountingDown) || timeCountingDown < 0) {
        engine::Log::Warning("TournamentController: stored \"" + std::string(GameConfig::TIME_COUTING_KEY) +
                             "\" is not a time of 0 seconds or more; counting from 0");
        timeCountingDown = 0;
    }
    // The time spent with the app closed since its last pause counts too.
    CaculateTimeReturn();
    // The result is ignored here: an unreadable bracket leaves none in memory, and
    // LoadDataTournament replaces it when called.
    SyncData();
    if (auto* data = DataCommon::s_Instance())
        m_ListAvatar = data->listAvatar;
    else
        engine::Log::Warning("TournamentController: no DataCommon, the bracket has no avatars");

    auto& events = EventDispatcher::Instance();
    events.RegisterListener(EventID::NextRound, {this, &TournamentController::NextTournament});
    events.RegisterListener(EventID::ChooseAvatar, {this, &TournamentController::ChangeAvatarMyPlayer});
    // Stays false on a copy that left OnStart early, so its OnDestroy does not try to remove
    // listeners it never registered.
    m_Listening = true;
}

void TournamentController::OnUpdate() {
    CountingTimeGetKey();
}

void TournamentController::OnApplicationPause(bool paused) {
    if (Instance() != this) return;
    if (paused)
        SetDateTimeOut();
    else
        CaculateTimeReturn();
}

void TournamentController::OnDestroy() {
    if (m_Listening && EventDispatcher::HasInstance()) {
        auto& events = EventDispatcher::Instance();
        events.RemoveListener(EventID::NextRound, {this, &TournamentController::NextTournament});
        events.RemoveListener(EventID::ChooseAvatar, {this, &TournamentController::ChangeAvatarMyPlayer});
    }
    TSingleton<TournamentController>::OnDestroy();
}

// ---- the bracket ----------------------------------------------------------------------------

void TournamentController::LoadDataTournament() {
    bool generate = CurrentRoundValue() == -1;
    if (!generate && !SyncData()) {
        engine::Log::Warning(
            "TournamentController: the stored bracket cannot be read, starting a new tournament");
        // A done flag of 1 left by the lost bracket would let AutoFinishTournament play the new
        // one to its end.
        CurrentDoneTournament(0);
        generate = true;
    }
    if (generate) GenerateTournament();
    SaveData();
    // The round is read again because GenerateTournament has just set it to 0, while the value
    // tested above may have been -1.
    SetLevelCPUData(CurrentRoundValue());
}

void TournamentController::GenerateTournament() {
    CurrentRoundValue(0);
    // A new bracket: its reward is still to be paid.
    Store().SetInt(GameConfig::DATA_REWARD_TOURNAMENT_PAID, 0);
    Store().SetInt(GameConfig::DATA_REWARD_TOURNAMENT_DOUBLED, 0);
    // Cleared first, so that a missing or unreadable profile does not leave the name and avatar of
    // an earlier one in place.
    m_UserData = PlayFabUserData();
    std::string profile = Store().GetString(LOCAL_USER_DATA);
    if (profile.empty()) {
        engine::Log::Info("TournamentController: no local profile, the player joins unnamed with avatar 0");
    } else if (auto user = engine::json::FromJson<PlayFabUserData>(profile)) {
        m_UserData = *user;
    }

    PlayerData data;
    // The divisor doubles with each group: 8/1, 8/2, 8/4 and 8/8 give 8, 4, 2 and 1 slots, the
    // shape SyncData demands when the bracket is read back.
    m_DivideToGroup = 1;
    for (int g = 0; g < PlayerData::GROUP_COUNT; ++g) {
        GroupPlayerData& group = data.groupPlayersData[g];
        group.InitPlayer(m_MaxPlayer / m_DivideToGroup);
        // InitPlayer leaves roundType at its default in every slot. SetUpPlayersNextRound
        // recognises the champion's group by this field.
        for (auto& slot : group.playerData) slot.roundType = static_cast<CurrentRound>(g);
        m_DivideToGroup *= 2;
    }

    // A bracket of its own: avatars given out by an earlier one in this run are free again.
    m_AvatarPlayer.clear();
    m_MyPosition = engine::Random::Range(0, m_MaxPlayer);
    auto& first = data.groupPlayersData[0].playerData;
    PlayerBaseData& me = first[m_MyPosition];
    me.idAvatar = m_UserData.userPublisherData.idAvatar;
    me.isMyPlayer = true;
    me.name = m_UserData.userName;
    // Recorded before the CPU slots draw, so none of them gets the human's avatar while another is
    // free.
    m_AvatarPlayer.push_back(me.idAvatar);
    for (int i = 0; i < m_MaxPlayer; ++i) {
        if (i == m_MyPosition) continue;
        first[i].isMyPlayer = false;
        first[i].idAvatar = DrawCpuAvatar();
    }

    playerData = std::move(data);
    // Has to use the member: after the move, `data` no longer holds the groups.
    GetInfoMyOpponent(m_MyPosition, playerData->groupPlayersData[0]);
}

int TournamentController::DrawCpuAvatar() {
    const int count = static_cast<int>(m_ListAvatar.size());
    // Looks for an id that m_AvatarPlayer lacks. IsHaveAvatar cannot serve here, because it
    // records each free id it is asked about and would use up an avatar without giving it to a
    // slot.
    bool anyFree = false;
    for (int id = 0; id < count && !anyFree; ++id)
        anyFree = std::find(m_AvatarPlayer.begin(), m_AvatarPlayer.end(), id) == m_AvatarPlayer.end();
    if (!anyFree) {
        // Too few avatars for eight different ones: repeat one rather than search for ever.
        engine::Log::Warning("TournamentController: " + std::to_string(count) +
                             " avatars are too few for a bracket of different ones");
        m_RandomAvatarCpu = engine::Random::Range(0, count);
        return m_RandomAvatarCpu;
    }
    // Draws until an untaken id comes up; IsHaveAvatar records it on the pass that ends the loop,
    // so no separate push is needed. With ids 3 and 5 taken, a draw of 5 repeats and a draw of 7
    // is kept.
    do {
        m_RandomAvatarCpu = engine::Random::Range(0, count);
    } while (IsHaveAvatar(m_RandomAvatarCpu));
    return m_RandomAvatarCpu;
}

bool TournamentController::IsHaveAvatar(int idAvatar) {
    if (std::find(m_AvatarPlayer.begin(), m_AvatarPlayer.end(), idAvatar) != m_AvatarPlayer.end())
        return true;
    m_AvatarPlayer.push_back(idAvatar);
    return false;
}

void TournamentController::GetInfoMyOpponent(int myPos, const GroupPlayerData& group) {
    // Partners are 0-1, 2-3, 4-5 and 6-7, so position 5 meets 4 and position 6 meets 7. In a group
    // of one slot, position 0 asks for slot 1 and is turned away below.
    int opponent = myPos % 2 == 0 ? myPos + 1 : myPos - 1;
    if (myPos < 0 || opponent >= static_cast<int>(group.playerData.size())) {
        engine::Log::Warning("TournamentController: slot " + std::to_string(myPos) + " has no opponent");
        return;
    }
    const PlayerBaseData& other = group.playerData[opponent];
    cpuData = CPUData(other.idAvatar, other.name);
    Store().SetInt(GameConfig::DATA_PLAYER_FIELD, myPos % 2);
    Store().SetString(GameConfig::DATA_CPU, engine::json::ToJson(cpuData));
}

void TournamentController::SetLevelCPUData(int levelChoose) {
    int level = 0;
    if (levelChoose >= 0) {
        // Round 2 starts at 6 and draws 6, 7 or 8. Each call draws afresh, so loading the same
        // round again may change its level.
        int first = GameConfig::NUM_OF_CPU_PER_LEVEL * levelChoose;
        // Integer draws exclude the upper end.
        level = engine::Random::Range(first, first + GameConfig::NUM_OF_CPU_PER_LEVEL);
    }
    Store().SetInt(GameConfig::DATA_LEVEL_BOT, level);
}

void TournamentController::NextTournament(const std::any&) {
    int r = CurrentRoundValue();
    // Going on from round 3 would index group 4, past the last group, 3. Further NextRound events
    // on a decided bracket therefore do nothing.
    if (r > FINAL_ROUND) return;
    if (r < 0) {
        engine::Log::Warning("TournamentController: a round closed with no tournament running");
        return;
    }
    // Raised even when no bracket is held, because the loop in AutoFinishTournament ends only when
    // this value passes the final. The CPU level is not redrawn here but when LoadDataTournament
    // next runs.
    CurrentRoundValue(r + 1);
    if (!playerData) {
        engine::Log::Warning("TournamentController: no bracket held, round " + std::to_string(r) +
                             " closes without results");
        return;
    }
    SetUpPlayersNextRound(playerData->groupPlayersData[r], playerData->groupPlayersData[r + 1]);
}

void TournamentController::SetUpPlayersNextRound(GroupPlayerData& previous, GroupPlayerData& next) {
    // Scoring comes first because it sets the isWinner flags that the loop below reads.
    SetUpScorePerRound(previous);
    for (const PlayerBaseData& slot : previous.playerData)
        if (slot.isWinner) SetDataNextRound(next, slot);
    // The champion's group has a single slot and so no opponent to store. In earlier groups the
    // human is found only after a win; after a loss the stored opponent stays unchanged.
    bool champion = !next.playerData.empty() && next.playerData[0].roundType == CurrentRound::Final;
    if (!champion)
        for (const PlayerBaseData& slot : next.playerData)
            if (slot.isMyPlayer) GetInfoMyOpponent(slot.index, next);
    SaveData();
}

void TournamentController::SetUpScorePerRound(GroupPlayerData& group) {
    auto& slots = group.playerData;
    // The condition needs both slots of a pair, so a group of one is not scored. The isWinner
    // flags are raised here but not cleared, so a group is meant to be scored once, from fresh
    // slots.
    for (size_t k = 0; 2 * k + 1 < slots.size(); ++k) {
        PlayerBaseData& even = slots[2 * k];
        PlayerBaseData& odd = slots[2 * k + 1];
        if (even.isMyPlayer || odd.isMyPlayer) {
            PlayerBaseData& me = even.isMyPlayer ? even : odd;
            PlayerBaseData& cpu = even.isMyPlayer ? odd : even;
            // The match must have stored both scores before NextRound is posted; a missing one
            // counts as 0.
            me.score = Store().GetInt(GameConfig::SCORE_PLAYER, 0);
            cpu.score = Store().GetInt(GameConfig::SCORE_CPU, 0);
        } else {
            // MAX_SCORE_RANDOM must be at least 2: with 1, both draws could only be 0 and the loop
            // below would not end.
            even.score = engine::Random::Range(0, GameConfig::MAX_SCORE_RANDOM);
            do {
                odd.score = engine::Random::Range(0, GameConfig::MAX_SCORE_RANDOM);
            } while (odd.score == even.score);
        }
        // A tie (only possible in the human's match) goes to the odd slot.
        if (odd.score >= even.score)
            odd.isWinner = true;
        else
            even.isWinner = true;
    }
}

GroupPlayerData& TournamentController::SetDataNextRound(GroupPlayerData& next, const PlayerBaseData& item) {
    // Slots 4 and 5 both lead to slot 2, slots 6 and 7 to slot 3; only one of each pair is a
    // winner, so they do not collide.
    int k = item.index / 2;
    if (k < 0 || k >= static_cast<int>(next.playerData.size())) {
        engine::Log::Warning("TournamentController: slot " + std::to_string(item.index) +
                             " has no place in the next round");
        return next;
    }
    // Only the identity moves on. Score and isWinner keep their unplayed values, and roundType
    // goes on naming the group being filled.
    PlayerBaseData& slot = next.playerData[k];
    slot.index = k;
    slot.name = item.name;
    slot.idAvatar = item.idAvatar;
    slot.isMyPlayer = item.isMyPlayer;
    return next;
}

void TournamentController::AutoFinishTournament() {
    int r;
    // The round is read back on each pass because NextTournament advances it. From round 1 with
    // the done flag at 1, rounds 1 and 2 are closed and the loop stops at 3; with the flag at 0
    // nothing happens.
    while ((r = CurrentRoundValue()) >= 0 && r <= FINAL_ROUND && CurrentDoneTournament() == 1)
        NextTournament();
}

int TournamentController::GetCoinRecieveTournament() {
    int r = CurrentRoundValue();
    GamePlayUI* ui = GamePlayUI::s_Instance();
    bool won = ui && ui->isWin;
    // Rounds 1 and 2 give entries 0 and 1. Round 3 alone cannot tell a won final from a lost one,
    // so isWin decides: entry 2 when won, 1 otherwise. The value depends on the round at the time
    // of the call: once AutoFinishTournament has moved it to 3, an early loss reads as a lost
    // final.
    int index = r < 3 || won ? r - 1 : r - 2;
    DataCommon* data = DataCommon::s_Instance();
    if (!data || index < 0 || index >= static_cast<int>(data->rewardTournament.size())) {
        engine::Log::Warning("TournamentController: no tournament reward for entry " + std::to_string(index));
        return 0;
    }
    return data->rewardTournament[index];
}

void TournamentController::ResetTournament() {
    // Without the -1, LoadDataTournament would reload the old bracket instead of generating one.
    CurrentRoundValue(-1);
    CurrentDoneTournament(0);
    m_AvatarPlayer.clear();
    LoadDataTournament();
}

void TournamentController::ChangeAvatarMyPlayer(const std::any& param) {
    // The pointer form of any_cast gives null for an empty or differently typed value, where the
    // reference form would throw.
    const int* avatar = std::any_cast<int>(&param);
    if (!avatar) {
        engine::Log::Warning("TournamentController: ChooseAvatar without an avatar id");
        return;
    }
    // Puts the edit on the saved bracket; if that cannot be read, the one in memory is edited and
    // saved instead.
    SyncData();
    if (!playerData) {
        engine::Log::Info("TournamentController: no bracket, the new avatar waits for the next one");
        return;
    }
    for (auto& group : playerData->groupPlayersData)
        for (auto& slot : group.playerData)
            if (slot.isMyPlayer) slot.idAvatar = *avatar;
    SaveData();
}

void TournamentController::SaveData() {
    if (!playerData) return;
    Store().SetString(GameConfig::DATA_TOURNAMENT, engine::json::ToJson(*playerData));
}

bool TournamentController::SyncData() {
    // Writes the count back so that an absent key reads 3 from now on.
    CurrentKeyTournament(CurrentKeyTournament());
    std::string text = Store().GetString(GameConfig::DATA_TOURNAMENT);
    // Nothing stored is not a failure: the bracket in memory, if there is one, stays as it is.
    if (text.empty()) return true;
    std::optional<PlayerData> parsed = engine::json::FromJson<PlayerData>(text);
    // NextTournament indexes groups r and r + 1 without checking, so a parsed bracket of another
    // shape must not get into memory.
    if (!parsed || !parsed->HasBracketShape()) {
        engine::Log::Warning("TournamentController: the stored \"DataTournament\" is not a bracket");
        return false;
    }
    playerData = std::move(parsed);
    return true;
}

// ---- keys -----------------------------------------------------------------------------------

void TournamentController::CountingTimeGetKey() {
    if (!Store().HasKey(GameConfig::DATA_CURRENT_KEY)) CurrentKeyTournament(GameConfig::MAX_KEY);
    int keys = CurrentKeyTournament();
    if (keys < GameConfig::MAX_KEY) {
        timeCountingDown += engine::Time::deltaTime;
        if (timeCountingDown >= GameConfig::TIME_COUNTING_GET_KEY) {
            // The excess is dropped.
            timeCountingDown = 0;
            CurrentKeyTournament(keys + 1);
        }
    } else {
        // Held at 0 while the keys are full, so the first key spent starts a whole wait.
        timeCountingDown = 0;
    }
}

// The two values belong together: the time shows how long the app was away, the count how much of
// the current wait had already passed. OnStart reads the count back after a restart; a plain
// resume still has it in memory.
void TournamentController::SetDateTimeOut() {
    Store().SetString(GameConfig::DATETIME_QUITAPP, engine::WallClock::Now().ToString());
    Store().SetFloat(GameConfig::TIME_COUTING_KEY, timeCountingDown);
}

void TournamentController::CaculateTimeReturn() {
    std::string text = Store().GetString(GameConfig::DATETIME_QUITAPP);
    // No pause has been recorded yet, so there is no absence to measure and the keys start full.
    if (text.empty()) {
        CurrentKeyTournament(GameConfig::MAX_KEY);
        return;
    }
    engine::LocalDateTime quit;
    if (!engine::LocalDateTime::TryParse(text, quit)) {
        engine::Log::Warning("TournamentController: unreadable \"DateTimeQuitApp\" \"" + text +
                             "\", no time credited");
        return;
    }
    const int64_t away = engine::WallClock::Now().ToSerialSeconds() - quit.ToSerialSeconds();
    // A clock set back credits nothing.
    if (away <= 0) return;
    if (!Store().HasKey(GameConfig::DATA_CURRENT_KEY)) {
        CurrentKeyTournament(GameConfig::MAX_KEY);
        return;
    }
    const double s = static_cast<double>(away);
    const double period = GameConfig::TIME_COUNTING_GET_KEY;
    double threshold = period;
    const int before = CurrentKeyTournament();
    int keys = before;
    // With a period of 600 and 1500 seconds away, the threshold goes 600, 1200, 1800 and two keys
    // are credited; the line after the loop then adds 1500 + 600 - 1800 = 300 to the count. At
    // exactly 600 no key is credited here, but 600 goes into the count and the next
    // CountingTimeGetKey turns it into one. If the keys fill up first, that method resets the
    // surplus to 0.
    if (s > threshold) {
        do {
            if (keys >= GameConfig::MAX_KEY) break;
            ++keys;
            threshold += period;
        } while (threshold < s);
    }
    if (keys != before) CurrentKeyTournament(keys);
    // What is left beyond the keys just credited counts toward the next one.
    timeCountingDown += static_cast<float>(s + period - threshold);
}
