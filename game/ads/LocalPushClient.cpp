#include "game/ads/LocalPushClient.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"

namespace push {

namespace {
// The pointer is a function-local static, so it exists by the first call, even one made while
// other globals are being set up.
std::unique_ptr<PushClient>& Installed() {
    static std::unique_ptr<PushClient> client;
    return client;
}
}  // namespace

// Creates the local client when the slot is empty, on first use or after Install was given null.
PushClient& Client() {
    auto& c = Installed();
    if (!c) c = std::make_unique<LocalPushClient>();
    return *c;
}

// Replacing the client destroys the previous one, so a reference obtained from Client must not be
// kept across this call.
void Install(std::unique_ptr<PushClient> client) {
    Installed() = std::move(client);
}

const char* Name(DisplayType type) {
    switch (type) {
        case DisplayType::Notification:
            return "Notification";
        case DisplayType::InAppAlert:
            return "InAppAlert";
        case DisplayType::None:
            return "None";
    }
    // Reached only by a value outside the enumerators.
    return "None";
}

const char* Name(PermissionStatus status) {
    switch (status) {
        case PermissionStatus::NotDetermined:
            return "NotDetermined";
        case PermissionStatus::Denied:
            return "Denied";
        case PermissionStatus::Authorized:
            return "Authorized";
    }
    return "NotDetermined";
}

// Gives one line of JSON with "from" and "to" objects. The library sorts keys by name, so
// "subscribed" comes before "userId" in the text, whatever the order here.
std::string SubscriptionStateChanges::ToString() const {
    auto state = [](const SubscriptionState& s) {
        return nlohmann::json{{"userId", s.userId}, {"subscribed", s.subscribed}};
    };
    return nlohmann::json{{"from", state(from)}, {"to", state(to)}}.dump();
}

}  // namespace push

using engine::Log;

void LocalPushClient::SetLogLevel(push::LogLevel log, push::LogLevel visualAlert) {
    Log::Info("Push: log level " + std::to_string(static_cast<int>(log)) + ", alert level " +
              std::to_string(static_cast<int>(visualAlert)));
}

void LocalPushClient::SetRequiresUserPrivacyConsent(bool required) {
    Log::Info(std::string("Push: privacy consent ") + (required ? "required" : "not required"));
}

// An empty id is stored as "local", so initialised() is true after any Init. A second call
// replaces all three callbacks.
void LocalPushClient::Init(const std::string& appId, push::NotificationReceived received,
                           push::NotificationOpened opened, push::InAppMessageClicked clicked) {
    // The app id is configuration, not a secret; the local service only says it has one.
    m_AppId = appId.empty() ? std::string("local") : appId;
    m_Received = std::move(received);
    m_Opened = std::move(opened);
    m_Clicked = std::move(clicked);
    Log::Info(appId.empty() ? "Push: no push app id is set; notifications stay local"
                            : "Push: registered with the local push service");
}

void LocalPushClient::SetInFocusDisplaying(push::DisplayType type) {
    m_InFocus = type;
}

// There is one observer slot for each kind of change: a later call replaces the earlier observer,
// and an empty function removes it. The current state is not reported on setting, only later
// changes.
void LocalPushClient::SetPermissionObserver(
    std::function<void(const push::PermissionStateChanges&)> observer) {
    m_Permission = std::move(observer);
}

void LocalPushClient::SetSubscriptionObserver(
    std::function<void(const push::SubscriptionStateChanges&)> observer) {
    m_Subscription = std::move(observer);
}

void LocalPushClient::SetEmailSubscriptionObserver(
    std::function<void(const push::EmailSubscriptionStateChanges&)> observer) {
    m_Email = std::move(observer);
}

push::PermissionSubscriptionState LocalPushClient::GetPermissionSubscriptionState() {
    return m_State;
}

// A key that is already present gets the new value.
void LocalPushClient::AddTrigger(const std::string& key, const nlohmann::json& value) {
    m_Triggers[key] = value;
}

void LocalPushClient::AddTriggers(const std::map<std::string, nlohmann::json>& triggers) {
    for (const auto& [key, value] : triggers) m_Triggers[key] = value;
}

// An unknown key gives a JSON null, which looks the same as a trigger stored with a null value.
nlohmann::json LocalPushClient::GetTriggerValueForKey(const std::string& key) const {
    auto it = m_Triggers.find(key);
    return it == m_Triggers.end() ? nlohmann::json() : it->second;
}

void LocalPushClient::RemoveTriggerForKey(const std::string& key) {
    m_Triggers.erase(key);
}

// Keys that were never added are passed over without effect.
void LocalPushClient::RemoveTriggersForKeys(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) m_Triggers.erase(key);
}

void LocalPushClient::PauseInAppMessages(bool pause) {
    m_Paused = pause;
}

void LocalPushClient::Outcome(const std::string& kind, const std::string& name, double weight,
                              push::OutcomeCallback done) {
    Log::Info("Push: " + kind + " \"" + name + "\"");
    // Without a callback the log line is the whole effect.
    if (!done) return;
    push::OutcomeEvent event;
    event.session = "UNATTRIBUTED";  // no notification led here
    event.name = name;
    // Whole seconds since the system clock's epoch.
    event.timestamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    event.weight = weight;
    // The service answers in a later frame, like any outside service.
    engine::Net::Http().Post([done = std::move(done), event] { done(event); });
}

// Plain outcomes carry weight 0; only SendOutcomeWithValue passes another number.
void LocalPushClient::SendOutcome(const std::string& name, push::OutcomeCallback done) {
    Outcome("outcome", name, 0, std::move(done));
}

void LocalPushClient::SendUniqueOutcome(const std::string& name, push::OutcomeCallback done) {
    // A unique outcome counts once per session; a repeat answers without counting again.
    bool first = !m_UniqueSent[name];
    m_UniqueSent[name] = true;
    Outcome(first ? "unique outcome" : "unique outcome (already sent)", name, 0, std::move(done));
}

void LocalPushClient::SendOutcomeWithValue(const std::string& name, float value, push::OutcomeCallback done) {
    Outcome("outcome with value", name, value, std::move(done));
}

// Before Init, or with an empty callback, the notification is dropped, not queued. The in-focus
// display setting is not consulted here.
void LocalPushClient::DeliverNotification(const push::Notification& notification) {
    if (m_Received) m_Received(notification);
}

void LocalPushClient::OpenNotification(const push::OpenedResult& result) {
    if (m_Opened) m_Opened(result);
}

void LocalPushClient::ClickInAppMessage(const push::InAppMessageAction& action) {
    if (m_Clicked) m_Clicked(action);
}

// The state is updated before the observer runs, so an observer that asks for the current state
// already sees the new one. Only changes.to is stored; changes.from is passed on without being
// compared with the old state.
void LocalPushClient::ChangePermission(const push::PermissionStateChanges& changes) {
    m_State.permission = changes.to;
    if (m_Permission) m_Permission(changes);
}

void LocalPushClient::ChangeSubscription(const push::SubscriptionStateChanges& changes) {
    m_State.subscription = changes.to;
    if (m_Subscription) m_Subscription(changes);
}

void LocalPushClient::ChangeEmailSubscription(const push::EmailSubscriptionStateChanges& changes) {
    m_State.email = changes.to;
    if (m_Email) m_Email(changes);
}
