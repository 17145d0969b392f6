#pragma once
#include <any>
#include <optional>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/common/CPUData.h"
#include "game/common/TSingleton.h"
#include "game/online/PlayFabUserData.h"
#include "game/tournament/PlayerData.h"

// The knock-out tournament for the whole run: the bracket and its storage, the opponent and CPU
// level the next match reads, closing a round when a match result arrives, the reward the
// tournament is worth, and the keys that refill over time (also while the app is closed). One
// persistent instance: the match scene posts NextRound to the same object the menu loaded.
class TournamentController : public TSingleton<TournamentController> {
  public:
    // The bracket in memory; none until one is generated or read.
    std::optional<PlayerData> playerData;
    // The human's current opponent.
    CPUData cpuData;
    // Seconds counted toward the next key.
    float timeCountingDown = 0;

    int m_MaxPlayer = 8;
    int m_DivideToGroup = 1;
    int m_MyPosition = -1;
    std::vector<engine::SpriteRef> m_ListAvatar;
    PlayFabUserData m_UserData;
    std::vector<int> m_AvatarPlayer;
    int m_RandomAvatarCpu = 0;

    void OnStart() override;
    void OnUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // "CurrentRound": -1 no bracket, 0 to 2 the round the human plays next, 3 decided.
    static int CurrentRoundValue();
    static void CurrentRoundValue(int value);
    // "KeyTournament": absent reads 3.
    static int CurrentKeyTournament();
    static void CurrentKeyTournament(int value);
    // "DataDoneTournament": 1 once the human is out or has won the final.
    static int CurrentDoneTournament();
    static void CurrentDoneTournament(int value);

    // Generates a bracket when there is none (or the stored one is unreadable), else reloads it;
    // saves it and draws the CPU level of the current round.
    void LoadDataTournament();
    // A new tournament from scratch.
    void ResetTournament();
    // Closes the current round; the argument is ignored.
    void NextTournament(const std::any& param = {});
    // Draws every remaining round once the human is out.
    void AutoFinishTournament();
    // The coins the tournament just ended is worth (0 when the reward table lacks the entry).
    int GetCoinRecieveTournament();
    // Stores a CPU level of the band under "LevelBot": 0 for a negative band, else a level drawn
    // uniformly from 3 * band to 3 * band + 2. Needs no instance: the one-match level buttons call
    // it too.
    static void SetLevelCPUData(int levelChoose);
    // The human's new avatar (a boxed int) in every group of the bracket.
    void ChangeAvatarMyPlayer(const std::any& param);

    // Writes the opponent of slot myPos of the group for the match: "PlayerField" (an even slot
    // plays on the left) and "DataCPU".
    void GetInfoMyOpponent(int myPos, const GroupPlayerData& group);
    // Plays the pairs of `previous` and moves the winners into `next`.
    void SetUpPlayersNextRound(GroupPlayerData& previous, GroupPlayerData& next);
    // Scores every pair: the human's from the last match, the others at random (never tied).
    void SetUpScorePerRound(GroupPlayerData& group);
    // Copies the winner into slot index / 2 of `next`.
    GroupPlayerData& SetDataNextRound(GroupPlayerData& next, const PlayerBaseData& item);
    // True when the avatar is already given out in this bracket; otherwise records it.
    bool IsHaveAvatar(int idAvatar);

    void SaveData();
    // Reads the stored bracket into memory; false when a stored one is unreadable (then the bracket
    // in memory is left as it was).
    bool SyncData();

    // Refill while running, one step per frame.
    void CountingTimeGetKey();
    // At pause: the time and the running count.
    void SetDateTimeOut();
    // At resume and at start: credits the time spent away.
    void CaculateTimeReturn();

  private:
    void GenerateTournament();
    int DrawCpuAvatar();

    bool m_Listening = false;
};
