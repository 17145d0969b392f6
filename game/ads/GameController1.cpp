/*
 * Connects the app to the push service and writes what comes back to the log. OnStart configures
 * the client, hands it the static handlers and then sends a fixed run of triggers and outcomes.
 * The handlers use no component instance, so they stay callable after this component is gone. They
 * share only extraMessage, which each notification or in-app message event overwrites.
 */
#include "game/ads/GameController1.h"

#include <sstream>

#include "engine/core/Log.h"

using engine::Log;

namespace {

// Builds a JSON object from the extra fields and returns it as one line of text. The pointer is
// dereferenced unchecked, so callers test additionalData first, as both handlers below do.
std::string AdditionalData(const push::Payload& payload) {
    nlohmann::json data = nlohmann::json::object();
    for (const auto& [key, value] : *payload.additionalData) data[key] = value;
    return data.dump();
}

// Strings are returned bare because dump would put quotes round them: the string value prints as
// value, while the number 2 prints as 2.
std::string TriggerText(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

const char* Bool(bool b) {
    return b ? "True" : "False";
}

}  // namespace

void GameController1::OnStart() {
    // The text is static and would otherwise carry over from an earlier instance.
    extraMessage.clear();
    push::PushClient& client = push::Client();
    client.SetLogLevel(push::LogLevel::Verbose, push::LogLevel::None);
    // Log level and consent are set ahead of Init, so that Init already runs under them.
    client.SetRequiresUserPrivacyConsent(requiresUserPrivacyConsent);
    client.Init(appId, HandleNotificationReceived, HandleNotificationOpened, HandleInAppMessageClicked);
    client.SetInFocusDisplaying(push::DisplayType::Notification);
    client.SetPermissionObserver(OnPermissionStateChange);
    client.SetSubscriptionObserver(OnSubscriptionStateChange);
    client.SetEmailSubscriptionObserver(OnEmailSubscriptionStateChange);
    (void)client.GetPermissionSubscriptionState();

    // Triggers are added, one is read back, and all three keys are removed again before in-app
    // messages are unpaused, so none of them is still set at that point.
    client.AddTrigger("key", "value");
    Log::Info("Trigger key: key value: " + TriggerText(client.GetTriggerValueForKey("key")));
    client.AddTriggers({{"key1", "value1"}, {"key2", 2}});
    client.RemoveTriggerForKey("key");
    client.RemoveTriggersForKeys({"key1", "key2"});
    client.PauseInAppMessages(false);

    // Each kind of outcome is sent twice, once without a callback and once with LogOutcome to
    // report the result.
    client.SendOutcome("normal_1");
    client.SendOutcome("normal_2", LogOutcome);
    client.SendUniqueOutcome("unique_1");
    client.SendUniqueOutcome("unique_2", LogOutcome);
    client.SendOutcomeWithValue("value_1", 3.2f);
    client.SendOutcomeWithValue("value_2", 3.2f, LogOutcome);
}

void GameController1::LogOutcome(const push::OutcomeEvent& outcome) {
    std::string ids;
    // The separator goes in front of every id but the first: ids a and b give "a, b", and no ids
    // give an empty line.
    for (const std::string& id : outcome.notificationIds) ids += (ids.empty() ? "" : ", ") + id;
    // A stream prints the weight in short form, 3.2, where std::to_string would give 3.200000.
    std::ostringstream weight;
    weight << outcome.weight;
    Log::Info(outcome.session);
    Log::Info(ids);
    Log::Info(outcome.name);
    Log::Info(std::to_string(outcome.timestamp));
    Log::Info(weight.str());
}

void GameController1::HandleNotificationReceived(const push::Notification& notification) {
    const std::string& body = notification.payload.body;
    Log::Info("GameControllerExample:HandleNotificationReceived: " + body);
    Log::Info(std::string("displayType: ") + push::Name(notification.displayType));
    extraMessage = "Notification received with text: " + body;
    // The extra data is optional, and AdditionalData may only be called when it is there.
    if (notification.payload.additionalData)
        Log::Info("[HandleNotificationReceived] message " + body +
                  ", additionalData: " + AdditionalData(notification.payload));
    else
        Log::Info("[HandleNotificationReceived] Additional Data == null");
}

void GameController1::HandleNotificationOpened(const push::OpenedResult& result) {
    const std::string& body = result.notification.payload.body;
    Log::Info("GameControllerExample:HandleNotificationOpened: " + body);
    extraMessage = "Notification opened with text: " + body;
    if (result.notification.payload.additionalData)
        Log::Info("[HandleNotificationOpened] message " + body +
                  ", additionalData: " + AdditionalData(result.notification.payload));
    else
        Log::Info("[HandleNotificationOpened] Additional Data == null");
    // Comes last so that a pressed button replaces the text set above; a plain tap has no action
    // id and keeps the body text.
    if (result.action.actionID) extraMessage = "Pressed ButtonId: " + *result.action.actionID;
}

void GameController1::HandleInAppMessageClicked(const push::InAppMessageAction& action) {
    // Built once, so the log entry and extraMessage hold the same multi-line text.
    std::string text = "In-App Message Clicked: \nClick Name: " + action.clickName +
                       "\nClick Url: " + action.clickUrl + "\nFirst Click: " + Bool(action.firstClick) +
                       "\nCloses Message: " + Bool(action.closesMessage);
    Log::Info(text);
    extraMessage = text;
}

void GameController1::OnPermissionStateChange(const push::PermissionStateChanges& changes) {
    Log::Info(std::string("PERMISSION stateChanges.from.status: ") + push::Name(changes.from.status));
    Log::Info(std::string("PERMISSION stateChanges.to.status: ") + push::Name(changes.to.status));
}

void GameController1::OnSubscriptionStateChange(const push::SubscriptionStateChanges& changes) {
    // The first line covers the whole change; the next two pick out the new user id and subscribed
    // flag.
    Log::Info("SUBSCRIPTION stateChanges: " + changes.ToString());
    Log::Info("SUBSCRIPTION stateChanges.to.userId: " + changes.to.userId);
    Log::Info(std::string("SUBSCRIPTION stateChanges.to.subscribed: ") + Bool(changes.to.subscribed));
}

void GameController1::OnEmailSubscriptionStateChange(const push::EmailSubscriptionStateChanges& changes) {
    Log::Info("EMAIL stateChanges.from.status: " + changes.from.emailUserId + ", " +
              changes.from.emailAddress);
    Log::Info("EMAIL stateChanges.to.status: " + changes.to.emailUserId + ", " + changes.to.emailAddress);
}
