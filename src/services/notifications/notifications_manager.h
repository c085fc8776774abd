#pragma once

#include <string>

#include "core/base/qf_behaviour.h"
#include "platform/frame/routine.h"

namespace Quenfold {
class IFtueStorage;
class TournamentManagerQFModule;
}  // namespace Quenfold

namespace Quenfold::Notifications {

class LocalNotificationsQFModule;
enum class NotificationType;

// Schedules the tutorial, daily-free and tournament cooldown reminders. Every notification is
// cancelled before it is scheduled again under its id, so the last request for an id wins.
class NotificationsManager : public QFBehaviour {
 public:
  static constexpr const char* userRegisterPermissionPPKey = "userRegisterNotificationPermission";
  static constexpr const char* APP_START_COUNTER_KEY = "APP_START_COUNTER";
  static constexpr int kMaxAppStartCounter = 5;
  static constexpr const char* kFtueFlow = "main";
  static constexpr int kDebugDelaySeconds = 5;
  static constexpr int kCancelFrames = 3;

  static int GetAppStartCounter();
  // Publishes the first-run notice once per installation, shared by the notification managers.
  static void NewUserRegister();

  void ScheduleFTUENotification();
  void ScheduleDailyFreeNotification();
  void ScheduleCooldownNotification();
  void ScheduleDebugNotification();

  int CooldownDelay() const { return COOLDOWN_NOTIFICATION_DELAY; }
  int FtueDelay() const { return FTUE_NOTIFICATION_DELAY; }
  int DailyFreeDelay() const { return DAILY_FREE_NOTIFICATION_DELAY; }

 protected:
  void Start() override;

 private:
  bool CheckIfEnabled();
  static void IncreaseAppStartCounter();
  void AtFtueManager(IFtueStorage& storage);
  void AtScheduleNotificationEvent(NotificationType type);
  void AtCancelNotificationEvent(NotificationType type);
  void StartSchedule(int id, std::string textBody, int delay);
  platform::Routine ScheduleNotification(int id, std::string title, std::string textBody, int delay);
  platform::Routine CancelNotification(int notificationId);
  static std::string LocalizedBody(const std::string& key);

  std::string notificationTitle;
  int COOLDOWN_NOTIFICATION_DELAY = -1;
  int FTUE_NOTIFICATION_DELAY = -1;
  int DAILY_FREE_NOTIFICATION_DELAY = -1;
  TournamentManagerQFModule* tournamentModule = nullptr;
  LocalNotificationsQFModule* notificationsModule = nullptr;
};

}  // namespace Quenfold::Notifications
