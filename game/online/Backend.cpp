/*
 * Keeps the one backend client of the process and picks its kind from the settings. Client builds
 * it on first use and then returns the same object until Install replaces it, so a changed setting
 * alone does not affect a client already made.
 */
#include "engine/core/Log.h"
#include "engine/store/Settings.h"
#include "game/online/BackendClient.h"
#include "game/online/HttpBackendClient.h"
#include "game/online/OfflineBackendClient.h"

namespace {
std::unique_ptr<BackendClient>& Installed() {
    static std::unique_ptr<BackendClient> client;
    return client;
}
}  // namespace

BackendClient& Backend::Client() {
    auto& c = Installed();
    if (!c) c = FromSettings();
    return *c;
}

void Backend::Install(std::unique_ptr<BackendClient> client) {
    // Destroys the previous client, so references to it must not be kept; after a null, the next
    // Client call builds from the settings again.
    Installed() = std::move(client);
}

std::unique_ptr<BackendClient> Backend::FromSettings() {
    std::string url = engine::Settings::Get().String("backend");
    if (url.empty()) {
        engine::Log::Info("Backend: none configured; the profile stays on this device");
        return std::make_unique<OfflineBackendClient>();
    }
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        engine::Log::Warning("Backend: the address must start with http:// or https://; playing offline");
        return std::make_unique<OfflineBackendClient>();
    }
    // An address may carry credentials before the host; they stay out of the log.
    std::string shown = url;
    size_t authority = shown.find("://") + 3;
    size_t end = shown.find('/', authority);
    // Searching back from the first slash after the host keeps an @ in the path from counting as
    // the end of the credentials.
    if (size_t at = shown.rfind('@', end); at != std::string::npos && at >= authority)
        shown.replace(authority, at - authority, "***");
    engine::Log::Info("Backend: " + shown);
    return std::make_unique<HttpBackendClient>(url);
}
