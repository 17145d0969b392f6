#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/task/FrameTask.h"
#include "game/common/PersistentSingleton.h"
#include "game/online/BackendClient.h"
#include "game/online/PlayFabUserData.h"

// The player's profile and the session with the backend, for the whole run. The profile lives in
// memory and under "LOCAL_USER_DATA"; the backend only mirrors the name and the public record, so
// the game plays fully offline. Replies arrive on the main thread in a later frame.
class PlayFabController : public PersistentSingleton<PlayFabController> {
  public:
    static constexpr const char* KEY_LOCAL_USER_DATA = "LOCAL_USER_DATA";
    static constexpr const char* KEY_USER_INFO = "USER_INFO";

    using Action = std::function<void()>;

    std::string playFabId;  // the backend title identifier (a setting)
    std::string accountCustomID;
    std::optional<PlayFabUserData> currentPlayer;  // none until the start-up has run
    std::map<std::string, std::string> playerInfo;
    std::string gameCenterId;
    bool isLoginSNS = false;

    void OnStart() override;

    void Login(Action loginDone = nullptr, Action loginFail = nullptr);
    void SetPlayerDisplayInfo(std::string name = "", Action done = nullptr, Action goterror = nullptr);
    void UpdateUserData(int idAvatar);
    void SetUserData(std::map<std::string, std::string> lstUserData, Action done = nullptr);
    void GetUserTitleData(std::string _playfabID);
    void GetPlayerStatistics(std::vector<std::string> key,
                             std::function<void(const std::map<std::string, int>&)> action = nullptr);
    void SetUserStatistic(std::vector<StatisticUpdate> lstUserData, Action action = nullptr);
    void SubmitScoreToLeaderboard(std::string key, int score, Action action = nullptr);
    void LinkToFacebookAccount(std::string token);
    void SyncToLocal();
    std::string GetNamePlayer() const;
    engine::SpriteRef GetAvatarPlayer() const;
    void SaveObscured(const std::string& key, int value);
    void SaveObscured(const std::string& key, const std::string& value);
    void SaveObscured(const std::string& key, float value);
    void CheckInternetConnection(std::function<void(bool)> action);

    /// The probe address: the "probe" setting, else the backend's own ping route.
    static std::string ProbeAddress();

    bool isLoging() const { return m_IsLoging; }
    const std::string& customDeviceID() const { return m_CustomDeviceID; }
    std::optional<GetPlayerCombinedInfoRequestParams> m_LoginRequestParams;  // scene data

  private:
    engine::FrameTask IEStartUp();
    engine::FrameTask IECheckInternet(std::function<void(bool)> action);
    void StoreCurrentPlayer();

    std::string m_CustomDeviceID;
    bool m_IsLoging = false;
};
