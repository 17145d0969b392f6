#pragma once
#include <string>

#include "engine/core/Component.h"
#include "game/ads/PushClient.h"

// Registers the app with the push-notification service at start-up, logs what the service
// reports and sends the fixed set of triggers and outcomes the service's dashboard expects.
class GameController1 : public engine::Component {
  public:
    static inline std::string extraMessage;  // text of the last notification event
    static inline bool requiresUserPrivacyConsent = false;
    std::string appId;  // the push app (a setting)

    void OnStart() override;

    static void HandleNotificationReceived(const push::Notification& notification);
    static void HandleNotificationOpened(const push::OpenedResult& result);
    static void HandleInAppMessageClicked(const push::InAppMessageAction& action);
    static void OnPermissionStateChange(const push::PermissionStateChanges& changes);
    static void OnSubscriptionStateChange(const push::SubscriptionStateChanges& changes);
    static void OnEmailSubscriptionStateChange(const push::EmailSubscriptionStateChanges& changes);
    /// Writes an outcome to the log as five lines.
    static void LogOutcome(const push::OutcomeEvent& outcome);
};
