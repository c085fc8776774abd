#pragma once

#include <memory>
#include <vector>

#include "core/bus/game_event.h"
#include "quests/achievement.h"

namespace Quenfold {

// Stand-in: the achievements' notices that the Orlun item storage hears; the quests and achievements grow
// the channel.
struct AchievementChannel : GameEvent {
  struct AchievementsFinishedLoading;
  struct AchievementsUnlocked;
  struct AchievementsFTUEToastShown;
  struct AchievementsFTUEToastClosed;
};

// The achievements are loaded and merged.
struct AchievementChannel::AchievementsFinishedLoading : AchievementChannel {
  explicit AchievementsFinishedLoading(std::vector<std::shared_ptr<Achievement>> list) : achievementsList(std::move(list)) {}
  std::vector<std::shared_ptr<Achievement>> achievementsList;
};

// Achievements newly unlocked.
struct AchievementChannel::AchievementsUnlocked : AchievementChannel {
  AchievementsUnlocked(std::vector<std::shared_ptr<Achievement>> list, bool fromStartUp)
      : achivements(std::move(list)), fromStartUp(fromStartUp) {}
  std::vector<std::shared_ptr<Achievement>> achivements;
  bool fromStartUp;
};

// The achievements' first-time toast was shown, or closed by the player or its time.
struct AchievementChannel::AchievementsFTUEToastShown : AchievementChannel {};
struct AchievementChannel::AchievementsFTUEToastClosed : AchievementChannel {};

}  // namespace Quenfold
