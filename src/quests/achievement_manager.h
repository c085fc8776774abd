#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "quests/achievement.h"

namespace Quenfold {

// Stand-in: the achievements' keeper, as the Orlun item storage and the item popup read it; the quests and
// achievements grow it. Announced with StickyChannel::ProviderRequestAsync<AchievementManager>.
class AchievementManager {
 public:
  virtual ~AchievementManager() = default;

  // The first achievement still locked that rewards one of the items; nullptr when none.
  std::shared_ptr<Achievement> GetMostRelevantAchievementForSlot(const std::vector<std::string>& itemIds) const {
    for (const auto& achievement : achievementsList) {
      if (achievement == nullptr || achievement->status == Achievement::AchievementStatus::Unlocked) continue;
      if (std::find(itemIds.begin(), itemIds.end(), achievement->itemRewardId) != itemIds.end()) return achievement;
    }
    return nullptr;
  }

  std::vector<std::shared_ptr<Achievement>> achievementsList;
};

}  // namespace Quenfold
