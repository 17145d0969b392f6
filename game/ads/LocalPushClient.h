/*
 * Declares a push client that keeps everything in memory and lets the caller act as the service.
 * The overrides are the game's side: they register callbacks, set triggers and report outcomes.
 * The methods of the service's side feed events into those same callbacks, and the change methods
 * also update the stored state. The const accessors at the end expose what the game has set, so
 * that it can be checked.
 */
#pragma once
#include <map>
#include <string>

#include "game/ads/PushClient.h"

// The push service where none can run: every call is logged, triggers are kept in memory, and
// the service's side (a notification arriving, opened or clicked, a change of permission or
// subscription) is played by calling the Deliver/Change methods, as a test or a tool would.
class LocalPushClient : public push::PushClient {
  public:
    void SetLogLevel(push::LogLevel log, push::LogLevel visualAlert) override;
    void SetRequiresUserPrivacyConsent(bool required) override;
    void Init(const std::string& appId, push::NotificationReceived received, push::NotificationOpened opened,
              push::InAppMessageClicked clicked) override;
    void SetInFocusDisplaying(push::DisplayType type) override;
    void SetPermissionObserver(std::function<void(const push::PermissionStateChanges&)> observer) override;
    void SetSubscriptionObserver(
        std::function<void(const push::SubscriptionStateChanges&)> observer) override;
    void SetEmailSubscriptionObserver(
        std::function<void(const push::EmailSubscriptionStateChanges&)> observer) override;
    // Returns the state as last set by the three Change methods; asking does not refresh it.
    push::PermissionSubscriptionState GetPermissionSubscriptionState() override;

    void AddTrigger(const std::string& key, const nlohmann::json& value) override;
    // Merges into the existing triggers; keys not named in the map stay.
    void AddTriggers(const std::map<std::string, nlohmann::json>& triggers) override;
    nlohmann::json GetTriggerValueForKey(const std::string& key) const override;
    void RemoveTriggerForKey(const std::string& key) override;
    void RemoveTriggersForKeys(const std::vector<std::string>& keys) override;
    void PauseInAppMessages(bool pause) override;

    void SendOutcome(const std::string& name, push::OutcomeCallback done = {}) override;
    // Uniqueness is judged by name alone and lasts as long as this client object.
    void SendUniqueOutcome(const std::string& name, push::OutcomeCallback done = {}) override;
    void SendOutcomeWithValue(const std::string& name, float value, push::OutcomeCallback done = {}) override;

    // The service's side.
    void DeliverNotification(const push::Notification& notification);
    void OpenNotification(const push::OpenedResult& result);
    void ClickInAppMessage(const push::InAppMessageAction& action);
    void ChangePermission(const push::PermissionStateChanges& changes);
    void ChangeSubscription(const push::SubscriptionStateChanges& changes);
    void ChangeEmailSubscription(const push::EmailSubscriptionStateChanges& changes);

    // A live view of the map: later trigger calls show through the reference, which must not
    // outlive the client.
    const std::map<std::string, nlohmann::json>& triggers() const { return m_Triggers; }
    // Relies on Init never storing an empty id.
    bool initialised() const { return !m_AppId.empty(); }
    bool inAppMessagesPaused() const { return m_Paused; }
    push::DisplayType inFocusDisplaying() const { return m_InFocus; }

  private:
    // Common path of the three Send methods; kind only shapes the log line, the rest goes into the
    // answer.
    void Outcome(const std::string& kind, const std::string& name, double weight, push::OutcomeCallback done);

    std::string m_AppId;
    push::NotificationReceived m_Received;
    push::NotificationOpened m_Opened;
    push::InAppMessageClicked m_Clicked;
    std::function<void(const push::PermissionStateChanges&)> m_Permission;
    std::function<void(const push::SubscriptionStateChanges&)> m_Subscription;
    std::function<void(const push::EmailSubscriptionStateChanges&)> m_Email;
    push::PermissionSubscriptionState m_State;
    std::map<std::string, nlohmann::json> m_Triggers;
    // Names already sent as unique outcomes; entries are added but not removed.
    std::map<std::string, bool> m_UniqueSent;
    push::DisplayType m_InFocus = push::DisplayType::InAppAlert;
    // In-app messages count as paused until PauseInAppMessages(false) is called.
    bool m_Paused = true;
};
