#pragma once
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "game/common/Enums.h"

// One slot of the bracket. Stored inside "DataTournament", members in this order.
struct PlayerBaseData {
    CurrentRound roundType = CurrentRound::Round1;
    int index = 0;
    std::string name;
    bool isMyPlayer = false;
    int idAvatar = 0;
    int score = 0;
    bool isWinner = false;

    PlayerBaseData() = default;
    PlayerBaseData(int _index, std::string _name, bool _isMyPlayer, int _idAvatar, int _score)
        : index(_index),
          name(std::move(_name)),
          isMyPlayer(_isMyPlayer),
          idAvatar(_idAvatar),
          score(_score) {}

    // Empties the slot; the group it belongs to stays.
    void Reset() {
        index = idAvatar = score = 0;
        isMyPlayer = isWinner = false;
        name.clear();
    }
    bool operator==(const PlayerBaseData&) const = default;
};
PITCHSIDE_JSON_RECORD(PlayerBaseData, roundType, index, name, isMyPlayer, idAvatar, score, isWinner)

// One group of the bracket: slots 2k and 2k+1 play each other, the winner moves to slot k of the
// next group.
struct GroupPlayerData {
    std::vector<PlayerBaseData> playerData;

    // Replaces the group with `amount` empty slots numbered from 0.
    void InitPlayer(int amount) {
        playerData.clear();
        for (int i = 0; i < amount; ++i) playerData.emplace_back(i, std::string(), false, 0, 0);
    }
    void Reset() {
        for (auto& slot : playerData) slot.Reset();
    }
    bool operator==(const GroupPlayerData&) const = default;
};
PITCHSIDE_JSON_RECORD(GroupPlayerData, playerData)

// The whole bracket: quarter-finals (8 slots), semi-finals (4), final (2) and the champion (1).
struct PlayerData {
    static constexpr int GROUP_COUNT = static_cast<int>(CurrentRound::Limit);

    std::vector<GroupPlayerData> groupPlayersData = std::vector<GroupPlayerData>(GROUP_COUNT);

    // Slots a complete bracket holds in group g: 8, 4, 2, 1.
    static constexpr int SlotsInGroup(int g) { return 8 >> g; }
    // Four groups of 8, 4, 2 and 1 slots: the shape every operation on the bracket relies on.
    bool HasBracketShape() const {
        if (static_cast<int>(groupPlayersData.size()) != GROUP_COUNT) return false;
        for (int g = 0; g < GROUP_COUNT; ++g)
            if (static_cast<int>(groupPlayersData[g].playerData.size()) != SlotsInGroup(g)) return false;
        return true;
    }
    bool operator==(const PlayerData&) const = default;
};
PITCHSIDE_JSON_RECORD(PlayerData, groupPlayersData)
