#pragma once

#include <string>

#include "economy/currency.h"

namespace Quenfold {

// Stand-in: an achievement as the Orlun item storage, the Orlun toasts and the item popup read it; the quests and
// achievements grow it.
struct Achievement {
  enum class AchievementStatus { LockedNotSeen = 0, Locked = 1, Unlocked = 2, New = 3 };
  AchievementStatus status = AchievementStatus::LockedNotSeen;
  // Empty when the achievement rewards no item.
  std::string itemRewardId;
  CurrencyName rewardCurrencyName = CurrencyName::None;
  int rewardCurrencyQuantity = 0;
  int index = 0;
  // The title with the amount the achievement asks for, as the player reads it.
  std::string titleWithRequiredAmount;
  std::string GetTitleWithRequiredAmountAsString() const { return titleWithRequiredAmount; }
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
