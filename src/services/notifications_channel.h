#pragma once

#include "core/bus/game_event.h"

namespace Quenfold {

// Stand-in: the local notifications' requests as the tournaments send them; the app services grow
// the channel and its scheduler.
enum class NotificationType { CooldownCleared };

struct NotificationsChannel : GameEvent {
  struct ScheduleNotification;
  struct CancelNotification;
};

struct NotificationsChannel::ScheduleNotification : NotificationsChannel {
  explicit ScheduleNotification(NotificationType kind) : type(kind) {}
  NotificationType type;
};

struct NotificationsChannel::CancelNotification : NotificationsChannel {
  explicit CancelNotification(NotificationType kind) : type(kind) {}
  NotificationType type;
};

}  // namespace Quenfold
