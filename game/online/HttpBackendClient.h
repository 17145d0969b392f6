#pragma once
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/net/HttpClient.h"
#include "game/online/BackendClient.h"

// The backend over HTTP: the REST and JSON API of docs/backend-api.md. The session token lives in
// memory only, is sent as a bearer token and is never written anywhere.
class HttpBackendClient : public BackendClient {
  public:
    /// `baseUrl` such as "https://backend.example.org" (no trailing slash needed).
    explicit HttpBackendClient(std::string baseUrl);
    ~HttpBackendClient() override;

    void SetTitleId(const std::string& titleId) override { m_TitleId = titleId; }
    void LoginWithCustomID(const LoginWithCustomIDRequest& request,
                           std::function<void(const LoginResult&)> done, Error error) override;
    bool IsClientLoggedIn() const override { return !m_State->token.empty(); }
    void UpdateUserTitleDisplayName(const std::string& displayName, Done done, Error error) override;
    void UpdateUserData(const std::map<std::string, std::string>& data, UserDataPermission permission,
                        Done done, Error error) override;
    void GetUserData(const std::string& playFabId,
                     std::function<void(const std::map<std::string, UserDataRecord>&)> done,
                     Error error) override;
    void GetPlayerStatistics(const std::vector<std::string>& statisticNames,
                             std::function<void(const std::vector<StatisticValue>&)> done,
                             Error error) override;
    void UpdatePlayerStatistics(const std::vector<StatisticUpdate>& statistics, Done done,
                                Error error) override;
    void LinkFacebookAccount(const std::string& accessToken, bool forceLink, Done done, Error error) override;

    const std::string& baseUrl() const { return m_BaseUrl; }

  private:
    struct State {
        std::string token;
    };
    using Reply = std::function<void(const nlohmann::json&)>;
    // Sends one call; `reply` gets the parsed JSON object of a 2xx answer, `error` everything else.
    void Call(const std::string& method, const std::string& path, const nlohmann::json* body, Reply reply,
              Error error);

    std::string m_BaseUrl;
    std::string m_TitleId;
    // Shared with the callbacks in flight, so a reply after this client is gone touches nothing.
    std::shared_ptr<State> m_State = std::make_shared<State>();
};
