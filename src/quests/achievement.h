#pragma once

#include <string>

namespace Quenfold {

// Stand-in: an achievement as the Orlun item storage and the item popup read it; the quests and achievements grow it.
struct Achievement {
  enum class AchievementStatus { LockedNotSeen = 0, Locked = 1, Unlocked = 2, New = 3 };
  AchievementStatus status = AchievementStatus::LockedNotSeen;
  // Empty when the achievement rewards no item.
  std::string itemRewardId;
  std::string title;
  double currentAmount = 0.0;
  double requiredAmount = 0.0;
  // What the condition counts from before any progress.
  double defaultValue = 0.0;

  std::string GetTitleAsString() const { return title; }
  double GetUICurrentAmount() const { return currentAmount; }
  double GetUIRequiredAmount() const { return requiredAmount; }
  double GetDefaultValue() const { return defaultValue; }
};

}  // namespace Quenfold
