#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/bus/game_event.h"
#include "quests/achievement.h"
#include "quests/achievement_condition.h"

namespace Quenfold {

// The achievements' messages: statistics report their changes here, the achievement manager
// answers with unlocks, and the screens and toasts say what the player saw.
struct AchievementChannel : GameEvent {
  struct AchievementsFinishedLoading;
  struct AchievementsUnlocked;
  struct AchievementsFTUEToastShown;
  struct AchievementsFTUEToastClosed;
  struct AchievementConditionChanged;
  struct UnlockedAchievementsChanged;
  struct AchievementPageBecameVisible;
};

// The achievements are loaded and merged with the cloud document.
struct AchievementChannel::AchievementsFinishedLoading : AchievementChannel {
  explicit AchievementsFinishedLoading(std::vector<std::shared_ptr<Achievement>> list) : achievementsList(std::move(list)) {}
  std::vector<std::shared_ptr<Achievement>> achievementsList;
};

// Achievements newly unlocked by one report.
struct AchievementChannel::AchievementsUnlocked : AchievementChannel {
  AchievementsUnlocked(std::vector<std::shared_ptr<Achievement>> list, bool fromStartUp)
      : achivements(std::move(list)), fromStartUp(fromStartUp) {}
  std::vector<std::shared_ptr<Achievement>> achivements;
  bool fromStartUp;
};

// The achievements' first-time toast was shown, or closed by the player or its time.
struct AchievementChannel::AchievementsFTUEToastShown : AchievementChannel {};
struct AchievementChannel::AchievementsFTUEToastClosed : AchievementChannel {};

// A statistic an achievement can test changed. The yes/no form carries boolValue; only newValue
// counts for the numeric one.
struct AchievementChannel::AchievementConditionChanged : AchievementChannel {
  AchievementConditionChanged(AchievementCondition condition, std::int64_t newValue, std::int64_t oldValue, bool fromStartUp)
      : condition(condition), newValue(newValue), oldValue(oldValue), fromStartUp(fromStartUp) {}
  AchievementConditionChanged(bool boolValue, AchievementCondition condition, bool fromStartUp)
      : condition(condition), newValue(0), oldValue(0), fromStartUp(fromStartUp), boolValue(boolValue) {}
  AchievementCondition condition;
  std::int64_t newValue;
  std::int64_t oldValue;
  bool fromStartUp;
  bool boolValue = false;

  // "floor_reached 3 5 (False)", as the logs show it.
  std::string ToString() const {
    return std::string(AchievementConditions::Info(condition).name) + " " + std::to_string(oldValue) + " " +
           std::to_string(newValue) + " (" + (boolValue ? "True" : "False") + ")";
  }
};

// The whole list after an unlock, with how many are unlocked.
struct AchievementChannel::UnlockedAchievementsChanged : AchievementChannel {
  UnlockedAchievementsChanged(int number, bool fromStartUp) : numberOfUnlockedAchievements(number), fromStartUp(fromStartUp) {}
  UnlockedAchievementsChanged(std::vector<std::shared_ptr<Achievement>> list, int number, bool fromStartUp)
      : achivements(std::move(list)), numberOfUnlockedAchievements(number), fromStartUp(fromStartUp) {}
  std::vector<std::shared_ptr<Achievement>> achivements;
  int numberOfUnlockedAchievements;
  bool fromStartUp;

  // The unlocked ones the player has not seen yet.
  std::vector<std::shared_ptr<Achievement>> GetNewUnlockedAchievements() const {
    std::vector<std::shared_ptr<Achievement>> fresh;
    for (const auto& a : achivements) {
      if (a && a->status == Achievement::AchievementStatus::New) fresh.push_back(a);
    }
    return fresh;
  }
};

// A page of the achievements screen came into view (0-based).
struct AchievementChannel::AchievementPageBecameVisible : AchievementChannel {
  explicit AchievementPageBecameVisible(int pageNumber) : pageNumber(pageNumber) {}
  int pageNumber;
};

}  // namespace Quenfold
