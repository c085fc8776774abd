#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "services/notifications_channel.h"

namespace Quenfold::Notifications {

// The one way to schedule, cancel and list local notifications; the managers never reach the
// platform themselves.
class INotificationsProvider {
 public:
  virtual ~INotificationsProvider() = default;
  // `delay` in whole seconds from now.
  virtual void ScheduleLocalNotification(int id, const std::string& title, const std::string& text, int delay) = 0;
  virtual void CancelLocalNotification(int notificationId) = 0;
  virtual void LogLocalNotifications() = 0;
  virtual void RequestNotificationsPermission() = 0;
  virtual NotificationPermissionStatus GetNotificationPermissionStatus() = 0;
  virtual bool AreNotificationsEnabled() = 0;
  virtual void SetNotificationsBadgeNumber(int number) = 0;
  virtual void ResetNotificationsBadge() = 0;
  // The tap that opened the app, if one did.
  virtual std::optional<NotificationsProviderCallback> AppOpenedFromNotification() = 0;
  // The ids the provider's record holds as pending.
  virtual std::vector<int> GetScheduledNotifications() = 0;
  virtual void SetNotificationColor(const std::array<float, 4>& color) = 0;
};

}  // namespace Quenfold::Notifications
