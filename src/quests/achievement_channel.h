#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/bus/game_event.h"
#include "quests/achievement.h"
#include "quests/achievement_condition.h"

namespace Quenfold {

// Stand-in: the achievements' notices that the Orlun item storage hears; the quests and achievements grow
// the channel.
struct AchievementChannel : GameEvent {
  struct AchievementsFinishedLoading;
  struct AchievementsUnlocked;
  struct AchievementsFTUEToastShown;
  struct AchievementsFTUEToastClosed;
  struct AchievementConditionChanged;
  struct UnlockedAchievementsChanged;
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

// A statistic an achievement can test changed; boolean reports carry boolValue.
struct AchievementChannel::AchievementConditionChanged : AchievementChannel {
  AchievementConditionChanged(AchievementCondition condition, std::int64_t newValue, std::int64_t oldValue, bool fromStartUp)
      : condition(condition), newValue(newValue), oldValue(oldValue), fromStartUp(fromStartUp) {}
  AchievementCondition condition;
  std::int64_t newValue;
  std::int64_t oldValue;
  bool fromStartUp;
  bool boolValue = false;
};

// The number of unlocked achievements after a report.
struct AchievementChannel::UnlockedAchievementsChanged : AchievementChannel {
  UnlockedAchievementsChanged(int number, bool fromStartUp) : numberOfUnlockedAchievements(number), fromStartUp(fromStartUp) {}
  int numberOfUnlockedAchievements;
  bool fromStartUp;
};

}  // namespace Quenfold
