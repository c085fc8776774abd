#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "services/notifications_provider.h"

namespace Quenfold::Notifications {

// The provider of the device's notification service. The service cannot be asked what is pending,
// so the provider keeps its own record of the ids it scheduled and when they fire (UTC Unix
// seconds), in the stored settings.
class NotificationsProviderDevice : public INotificationsProvider {
 public:
  static constexpr const char* customLayoutName = "notification_layout";
  static constexpr const char* largeIconName = "app_icon";
  static constexpr const char* localSetNotificationsKey = "localSetNotificationsKey";
  static constexpr const char* notificationsPermissionKey = "notificationsPermissionKey";
  static constexpr const char* kNoneStored = "No local notifications found!";
  static constexpr const char* kNoneScheduled = "localSetNotificationsIds is null or empty!";

  // Loads the record and drops the entries whose time has passed.
  NotificationsProviderDevice();

  void ScheduleLocalNotification(int id, const std::string& title, const std::string& text, int delay) override;
  void CancelLocalNotification(int notificationId) override;
  void LogLocalNotifications() override;
  void RequestNotificationsPermission() override;
  NotificationPermissionStatus GetNotificationPermissionStatus() override;
  bool AreNotificationsEnabled() override;
  void SetNotificationsBadgeNumber(int) override {}
  void ResetNotificationsBadge() override {}
  std::optional<NotificationsProviderCallback> AppOpenedFromNotification() override;
  std::vector<int> GetScheduledNotifications() override;
  void SetNotificationColor(const std::array<float, 4>& color) override { notificationColor = color; }

  // Id and firing time (UTC Unix seconds), in scheduling order.
  using Record = std::vector<std::pair<int, std::int64_t>>;
  const Record& LocalRecord() const { return localSetNotifications; }

  // The local time of a UTC moment as the notices show it: "dd/MM HH:mm".
  static std::string FormatLocalDayTime(std::int64_t unixSeconds);

 private:
  void Save() const;
  bool Remove(int id);

  std::array<float, 4> notificationColor{1.0f, 1.0f, 1.0f, 1.0f};
  Record localSetNotifications;
};

}  // namespace Quenfold::Notifications
