#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/base/qf_behaviour.h"
#include "services/notifications_provider.h"

namespace Quenfold::Notifications {

// Holds the process's one notifications provider and reports, once per tap, that a tap on a
// notification opened the app: two seconds after the focus came back.
class NotificationsProviderManager : public QFBehaviour {
 public:
  static constexpr float kReportDelaySeconds = 2.0f;

  // The provider, made on first use.
  static INotificationsProvider& Instance();
  // Replaces the provider (none: a fresh one is made at the next use).
  static void SetInstanceForTests(std::unique_ptr<INotificationsProvider> provider);

  void CheckIfAppOpenedFromNotification(const std::optional<NotificationsProviderCallback>& notificationCallback);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void AtFocus(bool focused);
  void SendNotificationEventWithDelay(const NotificationsProviderCallback& notificationCallback);

  bool applicationReceivedFocus = false;
  // Per id, the data of the last tap reported.
  std::map<std::string, std::string> lastNotificationsClicked;
  int focusListener = 0;
};

}  // namespace Quenfold::Notifications
