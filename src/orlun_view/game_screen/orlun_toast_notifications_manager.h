#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ui/toasts/toast_notifications_manager.h"

namespace Quenfold {

class AnimatedToastNotificationViewModel;
class BaseTournamentManager;
class IFtueStorage;
class ILeaderboardTypes;
class LeaderboardBase;
struct Achievement;

// The Orlun game's toasts on top of the queue: a finished leaderboard's result with its reward,
// a toast per unlocked achievement, and the first-time toast that introduces achievements. A
// switch to a cloud identity empties the queue.
class OrlunToastNotificationsManager : public ToastNotificationsManager {
 public:
  static constexpr const char* kNotOrlunLeaderboardMessage = "ldbManager is not OrlunLeaderboardManager!";
  static constexpr const char* kAchievementsFlow = "achievements";
  static constexpr float kAchievementToastSeconds = 7.0f;

  // Queues the leaderboard-reset toast, whose first show pays the reward.
  void ShowLeaderboardResetToastNotification(std::int64_t score, int rank, int reward, int secondaryReward,
                                             const std::string& secondaryRewardType);
  // The title with the required amount, a line break (a blank without), and "collection item unlocked".
  std::string GetAchievementMessage(const Achievement& achievement, bool lineBreak) const;

  std::string achivementsFtueKey = "ACHIEVEMENTS_FTUE_TOAST";
  std::string localizationKeyCollectionItemUnlocked = "COLLECTION_ITEM_UNLOCKED";
  IFtueStorage* ftueStorage = nullptr;
  ILeaderboardTypes* ldbTypesManager = nullptr;
  LeaderboardBase* ldbManager = nullptr;
  BaseTournamentManager* tournamentManager = nullptr;

 protected:
  void AtStart() override;
  void AddListeners() override;
  void AttachToSlot(const std::string& resourceSlug, std::function<void(platform::SceneObject*)> setup) override;

  void AtAchievementsUnlocked(const std::vector<std::shared_ptr<Achievement>>& achievements, bool fromStartUp);
  void AtLockedItemsShown();
};

// The Orlun manager with the animated toast view: one view plays in, next and out, and runs
// queued toasts into each other without closing in between.
class OrlunAnimatedToastNotificationsManager : public OrlunToastNotificationsManager {
 public:
  static constexpr const char* kAnimatedResourceSlug = "AnimatedToastNotification";

  AnimatedToastNotificationViewModel* currentToastAnimated = nullptr;

 protected:
  void AttachPrefab() override;
  // The view stays on while the next toast runs in; the queue binds it at the content-out moment.
  void AtToastHidden(bool closedByUserOrTimedOut, bool toastActiveValue) override;
};

}  // namespace Quenfold
