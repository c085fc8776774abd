#pragma once

#include <optional>
#include <string>

#include "core/base/qf_behaviour.h"
#include "platform/frame/routine.h"

namespace Quenfold {
class BaseTournamentManager;
class Launch;
class ILeaderboardTypes;
class LeaderboardBase;
class UserLoginTimesManager;
}  // namespace Quenfold

namespace Quenfold::Notifications {

class LeaderboardNotificationsQFModule;
enum class NotificationType;

// One reminder for the moment the current leaderboard resets, kept in step with every ranks
// update: scheduled while the player is ranked, cancelled when not. Announced with
// StickyChannel::ProviderRequestAsync<LeaderboardNotificationsManager>.
class LeaderboardNotificationsManager : public QFBehaviour {
 public:
  static constexpr int kTimeFrameSeconds = 3600;
  static constexpr const char* kObjectName = "LeaderboardNotifications";
  static constexpr const char* kDebugTitlePrefix = "DEBUG: ";

  bool useAppNameAsNotificationTitle = false;
  std::string notificationTitleKey = "DAILY_LDB_RESET_NOTIFICATION_TITLE";
  std::string notificationTextKey = "DAILY_LDB_RESET_NOTIFICATION";

  // Puts the manager (the Orlun one with `orlun`) on its own object once the modules start
  // loading, so that its start finds them.
  static void AddForRun(Launch& launch, bool orlun);

  virtual void AtLeaderboardDataUpdate();
  void ScheduleLeaderboardLocalNotification(int secondsUntilReset);
  void AtScheduleNotification(NotificationType notificationType, int forcedDelay);
  void AtCancelNotification(NotificationType notificationType);
  std::string GetNotificationTitle() const;
  std::string GetNotificationBody() const;
  // A scheduling routine runs; further requests are dropped until it ends.
  bool CreatingNotification() const { return creatingNotification; }

 protected:
  void Start() override;
  virtual void AddListners();
  // The latest ranks of the current kind show the player; sets the seconds to the reset.
  bool UserIsRanked(int& secondsUntilReset) const;
  void CancelIfPending();

  LeaderboardNotificationsQFModule* module = nullptr;
  LeaderboardBase* ldbManager = nullptr;
  ILeaderboardTypes* ldbTypesManager = nullptr;
  UserLoginTimesManager* loginTimesManager = nullptr;

 private:
  platform::Routine ScheduleNotification(int id, std::string title, std::string textBody, int delay);
  static void SendOnlySetNotification(int notificationId);

  bool creatingNotification = false;
};

// The Orlun game's: it also asks for notification permission once the run has started a round
// past the fifth, and reports the answer at the first return to the app.
class LeaderboardNotificationsManagerOrlun : public LeaderboardNotificationsManager {
 public:
  static constexpr const char* kNotOrlunManager = "LeaderboardNotificationsManagerOrlun: the tournament manager is not the Orlun one";

  int notificationPermissionRoundNumber = 5;

  void RequestNotificationPermission();
  // Checks the ranks again after a delay, when notifications are granted.
  void ScheduleLDBLocalNotificationWithDelay(float secondsDelay);

 protected:
  void AddListners() override;
  // The round the Orlun run has started; none, with an error line, without the Orlun manager.
  virtual std::optional<int> StartedRound() const;

 private:
  void AtTournamentRoundStart();
  void AtApplicationResumed();

  BaseTournamentManager* tournamentManager = nullptr;
  bool requestedPermission = false;
  bool applicationPaused = false;
};

// The notification commands of the debug menu.
class DebugLeaderboardNotifications : public QFBehaviour {
 public:
  static constexpr int kTestNotificationId = 999;

 protected:
  void Start() override;
};

}  // namespace Quenfold::Notifications
