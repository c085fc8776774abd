#pragma once

#include <string>
#include <vector>

#include "core/base/qf_model.h"
#include "core/time/date_time_util.h"
#include "economy/currency.h"
#include "events/dashboard_event.h"

namespace Quenfold {

class DashboardEventsManagerQFModule;
class ServerDashboardEventsManager;
class UserLoginTimesManager;

// Tells the player of events: a device notification when one starts and one before it ends, both
// moved to an hour the player usually opens the game; a toast when some events end during a round;
// and the reward toast of events paid through it, which pays when it first shows. The events
// manager makes it when its module sends local notifications.
class DashboardEventsNotificationsManager : public QFModel {
 public:
  static constexpr int maxLoginsPerDay = 2;
  static constexpr float toastTimeOnScreen = 5.0f;
  static constexpr TimeSpan eventStartMinimumTimeframe = std::chrono::minutes(30);
  static constexpr TimeSpan eventStartMaximumTimeframe = std::chrono::hours(24);
  static constexpr TimeSpan eventEndMinimumTimeframe = -std::chrono::hours(24);
  static constexpr TimeSpan eventEndMaximumTimeframe = -std::chrono::hours(6);
  static constexpr int kDebugReward = 3;

  explicit DashboardEventsNotificationsManager(DashboardEventsManagerQFModule* module);
  ~DashboardEventsNotificationsManager() override;

  // Throws NotImplementedException for a bundle without ids.
  static int GetNotificationID(const DashboardEvent& event, bool start);
  // True when the provider was asked to schedule it.
  bool SetNotification(const DashboardEvent* event, bool start);
  void CancelNotification(const DashboardEvent& event, bool start);
  void CancelAllNotifications();
  static void SendOnlySetNotification(int id);
  // Twice the event's length in days, rounded to the nearest day (halves to even).
  static int GetMaximumNumberOfLogins(const DashboardEvent& event);
  static std::string GetNotificationText(const std::string& bundle, bool start);
  // Only the end has a toast: start = true throws NotImplementedException.
  static std::string GetToastNotificationText(const std::string& bundle, bool start);
  static std::string GetEventRewardToastNotificationText(const std::string& bundle, int reward, const std::string& currency);
  bool ShouldShowInGameToast(const DashboardEvent& event, DashboardEvent::Status status) const;

  // Local readings of when the notifications fire.
  DateTime MatchLoginTimesToEventStartDate(const DashboardEvent& event) const;
  DateTime MatchLoginTimesToEventEndDate(const DashboardEvent& event) const;

  bool GameStarted() const { return gameStarted; }

 private:
  void AtEventsRefresh(ServerDashboardEventsManager* manager);
  void AtEventStatusChanged(const DashboardEvent* event);
  void AtEventCompleted(ServerDashboardEventsManager* manager, DashboardEvent* event, bool fromDebugOptions);
  void AtLoginTimesChanged();
  bool IsSupported(const DashboardEvent& event) const;
  std::vector<int> LoginHours() const;

  ServerDashboardEventsManager* eventsManager = nullptr;
  mutable UserLoginTimesManager* loginTimesManager = nullptr;
  DashboardEventsManagerQFModule* module = nullptr;
  bool gameStarted = false;
};

}  // namespace Quenfold
