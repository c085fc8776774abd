#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/time/smarter_countdown.h"
#include "events/dashboard_event_internal_manager.h"

namespace Quenfold {
class BaseTournamentManager;
class DashboardEvent;
class DashboardEventsManager;
class DashboardEventsManagerQFModule;
class ILeaderboardTypes;
class ITournament;
class OrlunLeaderboardManager;
}  // namespace Quenfold

namespace Quenfold::DashboardEvents {

// The speed climber's rules: while the event runs, a set of won rounds against a countdown that
// starts with the set's first round. A set won in time completes the event (once) and the next
// set has less time; a countdown that runs out loses the set's wins. A leaderboard reset makes a
// completed event playable again.
class SpeedClimberDashboardEventManager : public DashboardEventInternalManagerBase {
 public:
  static constexpr const char* kFunctionalityBundle = "speed_climber";
  static constexpr const char* speedClimberLoseFocusTimestampKey = "speedClimberLoseFocusTimestampKey";
  static constexpr const char* speedClimberEventTimetKey = "speedClimberEventTimetKey";
  static constexpr const char* speedClimberEventWinsKey = "speedClimberEventWinsKey";
  static constexpr const char* speedClimberEventSlugKey = "speedClimberEventSlugKey";
  static constexpr const char* speedClimberCompletedSetsKey = "speedClimberCompletedSetsKey";
  static constexpr const char* speedClimberChallengeStartedKey = "speedClimberChallengeStartedKey";
  static constexpr const char* kCountdownName = "Countdown_SpeedClimberEvent";
  static constexpr float kStartDelaySeconds = 5.0f;
  static constexpr int kHideLabelSeconds = 2;

  // Its maker under its bundle in the events manager's registry (done at start-up).
  static void Register();

  ~SpeedClimberDashboardEventManager() override;

  void AddListeners() override;
  std::string GetManagerEventBundle() override { return kFunctionalityBundle; }
  int GetCurrentProgress() override { return numberOfWins; }
  int GetRequiredProgress() override;

  // The countdown of the running set, none between sets.
  SmarterCountdown* GetCustomTimer() const { return eventCountdown.get(); }
  bool HasCustomTimer() const { return eventCountdown != nullptr; }
  bool IsCustomTimerRunning() const {
    return eventCountdown != nullptr && eventCountdown->CurrentStatus() == SmarterCountdown::Status::Started;
  }
  int GetTotalMinutesToFinishChallenge() const;
  int GetCountdownSecondsLeft() const;
  void InitTimer(std::function<void()> finishedCallback);
  void StopTimer();
  void PauseTimer();
  void ResumeTimer();
  void ResetValues(bool fullReset);
  void CheckReset(int newVersion);
  void CheckIfTimeExpiredToResetValues();

  // The stored values.
  static int GetLoseFocusTimestamp();
  static void SetLoseFocusTimestamp(int value);
  static int GetStoredSecondsLeft();
  static void SetStoredSecondsLeft(int value);
  static int GetStoredWins();
  static int GetStoredCompletedSets();
  static void SaveWinsOnStorage(int wins, int completedSets);
  static std::string GetStoredSlug();
  static void SetStoredSlug(const std::string& slug);
  static bool GetChallengeStarted();
  static void SetChallengeStarted(bool started);

  ITournament* tournamentModel = nullptr;
  BaseTournamentManager* tournamentManager = nullptr;
  OrlunLeaderboardManager* ldbManager = nullptr;
  ILeaderboardTypes* ldbTypesManager = nullptr;
  DashboardEventsManager* eventsManager = nullptr;
  DashboardEventsManagerQFModule* dashboardEventModule = nullptr;
  std::unique_ptr<SmarterCountdown> eventCountdown;
  // A stopped count is kept until the next stop: it may be stopped from its own handler, which
  // runs inside it.
  std::unique_ptr<SmarterCountdown> stoppedCountdown_;
  bool listenersAdded = false;
  int numberOfWins = -1;
  int completedSetsCount = 0;
  int lastLeaderboardResetVersion = -1;

 private:
  DashboardEvent* ActiveEvent() const;
  bool IsContinueRound();
  void CheckIfDifferentSlugToResetValues();
  void AtStatusChanged();
  bool IsOwnEventActive() override;
  void AtOwnEventEnded() override { AtStatusChanged(); }
  void AtRoundEnd(bool won);
  // The countdown's listeners hold this handle: they fall silent once the manager is gone.
  std::shared_ptr<SpeedClimberDashboardEventManager*> self_ = std::make_shared<SpeedClimberDashboardEventManager*>(this);
};

}  // namespace Quenfold::DashboardEvents
