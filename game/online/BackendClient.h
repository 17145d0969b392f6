#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What the combined-information part of a login asks for besides the session.
struct GetPlayerCombinedInfoRequestParams {
    bool getUserData = false;
    bool getPlayerStatistics = false;
};

struct LoginWithCustomIDRequest {
    std::string titleId;
    std::string customId;
    bool createAccount = true;
    std::optional<GetPlayerCombinedInfoRequestParams> infoRequestParameters;
};

struct LoginResult {
    std::string playFabId;  // the backend's account identifier
    bool newlyCreated = false;
};

enum class UserDataPermission { Private = 0, Public = 1 };

struct UserDataRecord {
    std::string value;
    UserDataPermission permission = UserDataPermission::Private;
};

struct StatisticValue {
    std::string statisticName;
    int value = 0;
};

struct StatisticUpdate {
    std::string statisticName;
    int value = 0;
};

// The game-backend service as the profile uses it. Every call answers on the main thread in a later
// frame, through exactly one of its two callbacks; the error carries a message text.
class BackendClient {
  public:
    using Done = std::function<void()>;
    using Error = std::function<void(const std::string& message)>;

    virtual ~BackendClient() = default;

    virtual void SetTitleId(const std::string& titleId) = 0;
    virtual void LoginWithCustomID(const LoginWithCustomIDRequest& request,
                                   std::function<void(const LoginResult&)> done, Error error) = 0;
    /// Answered at once: a session from a successful login is held.
    virtual bool IsClientLoggedIn() const = 0;
    virtual void UpdateUserTitleDisplayName(const std::string& displayName, Done done, Error error) = 0;
    virtual void UpdateUserData(const std::map<std::string, std::string>& data, UserDataPermission permission,
                                Done done, Error error) = 0;
    /// Every key of the account's user data that this session may read.
    virtual void GetUserData(const std::string& playFabId,
                             std::function<void(const std::map<std::string, UserDataRecord>&)> done,
                             Error error) = 0;
    virtual void GetPlayerStatistics(const std::vector<std::string>& statisticNames,
                                     std::function<void(const std::vector<StatisticValue>&)> done,
                                     Error error) = 0;
    virtual void UpdatePlayerStatistics(const std::vector<StatisticUpdate>& statistics, Done done,
                                        Error error) = 0;
    virtual void LinkFacebookAccount(const std::string& accessToken, bool forceLink, Done done,
                                     Error error) = 0;
};

// The process-wide backend client: the HTTP one when the settings name a backend address, else the
// offline one. Tests and tools install their own.
class Backend {
  public:
    static BackendClient& Client();
    static void Install(std::unique_ptr<BackendClient> client);
    /// The client the current settings call for.
    static std::unique_ptr<BackendClient> FromSettings();
};
