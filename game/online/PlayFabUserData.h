/*
 * Holds the profile as two plain records, one nested in the other, and registers both for JSON, so
 * the whole can be stored as text and the public part can be sent alone.
 */
#pragma once
#include <string>

#include "engine/json/Json.h"

// The public part of the player's profile.
struct UserPublisherData {
    int idAvatar = 0;
    int numOfWin = 0;
    int numOfLose = 0;
    int userScore = 0;

    UserPublisherData() = default;
    UserPublisherData(int _idAvatar, int _numOfWin, int _numOfLose, int _userScore)
        : idAvatar(_idAvatar), numOfWin(_numOfWin), numOfLose(_numOfLose), userScore(_userScore) {}
};
PITCHSIDE_JSON_RECORD(UserPublisherData, idAvatar, numOfWin, numOfLose, userScore)

// The player's profile as kept on the device under "LOCAL_USER_DATA".
struct PlayFabUserData {
    std::string userName;
    std::string playfabID;
    int score = -1;
    int id = -1;
    UserPublisherData userPublisherData;

    PlayFabUserData() = default;
    // ID comes before Score here, the reverse of the field order: passing 0, -1 gives id 0 and
    // score -1. The public userScore can't be passed and starts at 0.
    PlayFabUserData(std::string Name, std::string PlayfabID, int ID, int Score, int IdAvatar, int NumOfWin,
                    int NumOfLose)
        : userName(std::move(Name)),
          playfabID(std::move(PlayfabID)),
          score(Score),
          id(ID),
          userPublisherData(IdAvatar, NumOfWin, NumOfLose, 0) {}
};
PITCHSIDE_JSON_RECORD(PlayFabUserData, userName, playfabID, score, id, userPublisherData)
