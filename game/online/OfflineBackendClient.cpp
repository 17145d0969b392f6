/*
 * Answers every request with the same error through Fail, which counts it and queues the error
 * callback. Request data and success callbacks are ignored, so callers only see their failure
 * path.
 */
#include "game/online/OfflineBackendClient.h"

#include "engine/net/HttpClient.h"

// The callback is moved into the queued function, which therefore owns it until it runs.
void OfflineBackendClient::Fail(Error error) {
    // Counted at the time of the call, with or without an error callback.
    ++requests;
    // Queued and not called directly, so the code after a caller's request runs before its error
    // handler, as with a real request.
    engine::Net::Http().Post([error = std::move(error)] {
        if (error) error(ERROR_MESSAGE);
    });
}

void OfflineBackendClient::LoginWithCustomID(const LoginWithCustomIDRequest&,
                                             std::function<void(const LoginResult&)>, Error error) {
    Fail(std::move(error));
}
void OfflineBackendClient::UpdateUserTitleDisplayName(const std::string&, Done, Error error) {
    Fail(std::move(error));
}
void OfflineBackendClient::UpdateUserData(const std::map<std::string, std::string>&, UserDataPermission, Done,
                                          Error error) {
    Fail(std::move(error));
}
void OfflineBackendClient::GetUserData(const std::string&,
                                       std::function<void(const std::map<std::string, UserDataRecord>&)>,
                                       Error error) {
    Fail(std::move(error));
}
void OfflineBackendClient::GetPlayerStatistics(const std::vector<std::string>&,
                                               std::function<void(const std::vector<StatisticValue>&)>,
                                               Error error) {
    Fail(std::move(error));
}
void OfflineBackendClient::UpdatePlayerStatistics(const std::vector<StatisticUpdate>&, Done, Error error) {
    Fail(std::move(error));
}
void OfflineBackendClient::LinkFacebookAccount(const std::string&, bool, Done, Error error) {
    Fail(std::move(error));
}
