/*
 * Defines the boundary between the game and its push service: an abstract client to call, and
 * plain value records that its callbacks receive. Handlers go in through Init and the observer
 * setters, and state changes come back to the observers as from/to pairs. Client() gives the
 * shared instance and Install replaces it, so calling code depends on the interface alone. JSON
 * values carry data whose type is not fixed, such as trigger values and payload extras.
 */
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The push-notification service as the game uses it: the calls GameController1 makes and the
// records the service hands back. Handlers run on the main thread.
namespace push {

// The values run on from None = 0, so Warn is 3 and Verbose is 6; a name inserted in the middle
// would renumber those after it.
enum class LogLevel { None = 0, Fatal, Error, Warn, Info, Debug, Verbose };
// None is 2 here but 0 in LogLevel, so a number must not be carried from one to the other.
enum class DisplayType { Notification = 0, InAppAlert = 1, None = 2 };
enum class PermissionStatus { NotDetermined = 0, Denied = 1, Authorized = 2 };

struct Payload {
    std::string body;
    // Test the optional before reading it: no value at all is a different case from an empty map.
    std::optional<std::map<std::string, nlohmann::json>> additionalData;
};

struct Notification {
    DisplayType displayType = DisplayType::Notification;
    Payload payload;
};

struct NotificationAction {
    std::optional<std::string> actionID;
};

struct OpenedResult {
    Notification notification;
    NotificationAction action;
};

struct InAppMessageAction {
    std::string clickName;
    std::string clickUrl;
    bool firstClick = false;
    bool closesMessage = false;
};

struct PermissionState {
    PermissionStatus status = PermissionStatus::NotDetermined;
};
struct PermissionStateChanges {
    PermissionState from, to;
};

struct SubscriptionState {
    std::string userId;
    bool subscribed = false;
};
struct SubscriptionStateChanges {
    SubscriptionState from, to;
    /// The record as text, for the log.
    std::string ToString() const;
};

struct EmailSubscriptionState {
    std::string emailUserId;
    std::string emailAddress;
};
struct EmailSubscriptionStateChanges {
    EmailSubscriptionState from, to;
};

struct OutcomeEvent {
    std::string session;  // "DIRECT", "INDIRECT", "UNATTRIBUTED"
    std::vector<std::string> notificationIds;
    std::string name;
    long long timestamp = 0;
    double weight = 0;
};

using NotificationReceived = std::function<void(const Notification&)>;
using NotificationOpened = std::function<void(const OpenedResult&)>;
using InAppMessageClicked = std::function<void(const InAppMessageAction&)>;
using OutcomeCallback = std::function<void(const OutcomeEvent&)>;

struct PermissionSubscriptionState {
    PermissionState permission;
    SubscriptionState subscription;
    EmailSubscriptionState email;
};

class PushClient {
  public:
    // Install holds a client by its base type, so deleting a derived one through that pointer
    // needs this to be virtual.
    virtual ~PushClient() = default;

    virtual void SetLogLevel(LogLevel log, LogLevel visualAlert) = 0;
    virtual void SetRequiresUserPrivacyConsent(bool required) = 0;
    virtual void Init(const std::string& appId, NotificationReceived received, NotificationOpened opened,
                      InAppMessageClicked clicked) = 0;
    virtual void SetInFocusDisplaying(DisplayType type) = 0;
    virtual void SetPermissionObserver(std::function<void(const PermissionStateChanges&)> observer) = 0;
    virtual void SetSubscriptionObserver(std::function<void(const SubscriptionStateChanges&)> observer) = 0;
    virtual void SetEmailSubscriptionObserver(
        std::function<void(const EmailSubscriptionStateChanges&)> observer) = 0;
    // Returns a copy, so later changes do not show in it; those go to the observers.
    virtual PermissionSubscriptionState GetPermissionSubscriptionState() = 0;

    virtual void AddTrigger(const std::string& key, const nlohmann::json& value) = 0;
    virtual void AddTriggers(const std::map<std::string, nlohmann::json>& triggers) = 0;
    /// The trigger's value, null when none is set.
    virtual nlohmann::json GetTriggerValueForKey(const std::string& key) const = 0;
    virtual void RemoveTriggerForKey(const std::string& key) = 0;
    virtual void RemoveTriggersForKeys(const std::vector<std::string>& keys) = 0;
    virtual void PauseInAppMessages(bool pause) = 0;

    // Leaving out the callback passes an empty std::function. Calling that throws
    // std::bad_function_call, so an implementation must test it first.
    virtual void SendOutcome(const std::string& name, OutcomeCallback done = {}) = 0;
    virtual void SendUniqueOutcome(const std::string& name, OutcomeCallback done = {}) = 0;
    // The value is a float but OutcomeEvent::weight is a double: 0.1f widens to about 0.100000001,
    // which does not equal 0.1.
    virtual void SendOutcomeWithValue(const std::string& name, float value, OutcomeCallback done = {}) = 0;
};

/// The process-wide client (the local one unless something else was installed).
PushClient& Client();
void Install(std::unique_ptr<PushClient> client);

/// The names the log uses for the enumerations.
const char* Name(DisplayType type);
const char* Name(PermissionStatus status);

}  // namespace push
