#pragma once
#include "game/online/BackendClient.h"

// The backend when none is configured: never logged in, and every request fails in a later frame
// the way an unreachable network makes it fail.
class OfflineBackendClient : public BackendClient {
  public:
    static constexpr const char* ERROR_MESSAGE = "no backend is configured (offline)";

    void SetTitleId(const std::string&) override {}
    void LoginWithCustomID(const LoginWithCustomIDRequest&, std::function<void(const LoginResult&)>,
                           Error error) override;
    bool IsClientLoggedIn() const override { return false; }
    void UpdateUserTitleDisplayName(const std::string&, Done, Error error) override;
    void UpdateUserData(const std::map<std::string, std::string>&, UserDataPermission, Done,
                        Error error) override;
    void GetUserData(const std::string&, std::function<void(const std::map<std::string, UserDataRecord>&)>,
                     Error error) override;
    void GetPlayerStatistics(const std::vector<std::string>&,
                             std::function<void(const std::vector<StatisticValue>&)>, Error error) override;
    void UpdatePlayerStatistics(const std::vector<StatisticUpdate>&, Done, Error error) override;
    void LinkFacebookAccount(const std::string&, bool, Done, Error error) override;

    /// Requests made so far (none of them left the device).
    int requests = 0;

  private:
    void Fail(Error error);
};
