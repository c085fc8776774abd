#pragma once

#include <optional>
#include <string>

#include "events/rules/listening_event_rules.h"

namespace Quenfold::DashboardEvents {

// The win streak's rules: rounds won in a row complete the event; any other end breaks the
// streak. A completed event waits for the next leaderboard reset, and each completed set raises
// the wins the next one needs.
class WinStreakDashboardEventManager : public ListeningEventRules {
 public:
  static constexpr const char* kFunctionalityBundle = "win_streak";
  static constexpr const char* winStreakEventWinsKey = "winStreakEventWinsKey";
  static constexpr const char* winStreakEventSlugKey = "winStreakEventSlugKey";
  static constexpr const char* winStreakCompletedSetsKey = "winStreakCompletedSetsKey";

  // Its maker under its bundle in the events manager's registry (done at start-up).
  static void Register();

  void AddListeners() override;
  // The streak ends with the rules.
  void RemoveListeners() override;
  std::string GetManagerEventBundle() override { return kFunctionalityBundle; }
  int GetCurrentProgress() override { return numberOfWins; }
  int GetRequiredProgress() override;

  // The slug of the active win streak the player has not completed yet.
  std::optional<std::string> IsEventActive() const;
  // The slug of the active win streak the player has completed.
  std::optional<std::string> IsEventActiveAndCompleted() const;
  void Reset() { SetWins(0); }
  void ResetCompletedSets() { SetCompletedSets(0); }
  void CheckReset(int newVersion);

  static int GetStoredWins();
  static std::string GetStoredSlug();
  static int GetStoredCompletedSets();

  int numberOfWins = 0;
  int completedSetsCount = 0;
  int lastLeaderboardResetVersion = -1;

 private:
  void SetWins(int wins);
  void SetCompletedSets(int sets);
  void AtRoundEnd(bool won);
  void CheckOldEventData(const std::string& slug);
  void CheckWins(const std::string& slug);
};

}  // namespace Quenfold::DashboardEvents
