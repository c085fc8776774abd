#pragma once

#include <string>

namespace Quenfold {

// Stand-in: an achievement as the Orlun item storage reads it; the quests and achievements grow it.
struct Achievement {
  enum class AchievementStatus { LockedNotSeen = 0, Locked = 1, Unlocked = 2, New = 3 };
  AchievementStatus status = AchievementStatus::LockedNotSeen;
  // Empty when the achievement rewards no item.
  std::string itemRewardId;
};

}  // namespace Quenfold
