#pragma once

#include <string>

#include "core/bus/game_event.h"

namespace Quenfold::Notifications {

// What a feature asks to schedule or cancel; the managers decide the id and the time.
enum class NotificationType { CooldownCleared = 0, DailyFree = 1, Ftue = 2, Debug = 3, LeaderboardReset = 4 };

enum class NotificationPermissionStatus { NotAsked = 0, Granted = 1, Denied = 2 };

inline const char* PermissionStatusName(NotificationPermissionStatus status) {
  switch (status) {
    case NotificationPermissionStatus::Granted: return "Granted";
    case NotificationPermissionStatus::Denied: return "Denied";
    case NotificationPermissionStatus::NotAsked: break;
  }
  return "NotAsked";
}

// What the platform reports when a tap on a notification opened the app.
struct NotificationsProviderCallback {
  std::string Id;    // the notification's id in decimal
  std::string Time;  // the data it carried: when it was scheduled, local time
};

struct NotificationsChannel : GameEvent {
  std::string channelName = "NotificationsChannel";

  struct ScheduleNotification;
  struct CancelNotification;
  struct NotificationCreated;
  struct RequestedNotificationsPermission;
  struct NotificationPermissionResponse;
  struct NotificationPermissionGrantedAtRegister;
  struct AppOpenedFromNotification;
  struct OnlySetNotification;
  struct OnlyCancelNotification;
};

struct NotificationsChannel::ScheduleNotification : NotificationsChannel {
  explicit ScheduleNotification(NotificationType type, int forcedDelay = 0)
      : notificationType(type), forcedNotificationDelay(forcedDelay) {}
  NotificationType notificationType;
  int forcedNotificationDelay;  // seconds
};

struct NotificationsChannel::CancelNotification : NotificationsChannel {
  explicit CancelNotification(NotificationType type) : notificationType(type) {}
  NotificationType notificationType;
};

// A provider scheduled a notification that fires at this local time, "dd/MM HH:mm".
struct NotificationsChannel::NotificationCreated : NotificationsChannel {
  explicit NotificationCreated(std::string time) : notificationTime(std::move(time)) {}
  std::string notificationTime;
};

struct NotificationsChannel::RequestedNotificationsPermission : NotificationsChannel {};

struct NotificationsChannel::NotificationPermissionResponse : NotificationsChannel {
  explicit NotificationPermissionResponse(bool granted) : permissionGranted(granted) {}
  bool permissionGranted;
};

// The first run found notifications enabled; once per installation.
struct NotificationsChannel::NotificationPermissionGrantedAtRegister : NotificationsChannel {};

struct NotificationsChannel::AppOpenedFromNotification : NotificationsChannel {
  explicit AppOpenedFromNotification(NotificationsProviderCallback callback) : notificationCallback(std::move(callback)) {}
  NotificationsProviderCallback notificationCallback;
};

// Notices after the fact, for analytics: they schedule and cancel nothing.
struct NotificationsChannel::OnlySetNotification : NotificationsChannel {
  explicit OnlySetNotification(int id) : notificationId(id) {}
  int notificationId;
};

struct NotificationsChannel::OnlyCancelNotification : NotificationsChannel {
  explicit OnlyCancelNotification(int id) : notificationId(id) {}
  int notificationId;
};

}  // namespace Quenfold::Notifications

namespace Quenfold {
using Notifications::NotificationsChannel;
using Notifications::NotificationType;
}  // namespace Quenfold
