#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "quests/achievement.h"
#include "quests/achievement_condition.h"

namespace Quenfold {

// The player's achievements as the rest of the game reads them: the list in list order and the
// questions the Orlun item storage and the item popup ask of it. The achievements' own manager
// fills and keeps the list. Announced with StickyChannel::ProviderRequestAsync<AchievementManager>.
class AchievementManager {
 public:
  virtual ~AchievementManager() = default;

  const std::vector<std::shared_ptr<Achievement>>& GetAchievements() const { return achievementsList; }
  const std::vector<std::shared_ptr<Achievement>>& GetAllAchievements() const { return achievementsList; }

  int GetNumberOfUnlockedAchievements() const {
    return static_cast<int>(std::count_if(achievementsList.begin(), achievementsList.end(),
                                          [](const auto& a) { return a && a->IsUnlocked(); }));
  }

  // The first achievement in list order that rewards the item; nullptr when none.
  std::shared_ptr<Achievement> GetAchievementForItemId(const std::string& itemId) const {
    for (const auto& achievement : achievementsList) {
      if (achievement && achievement->itemRewardId == itemId) return achievement;
    }
    return nullptr;
  }

  // For an empty item slot: of the locked achievements rewarding one of the items (giving up and
  // reshuffles aside, which the player should not be sent after), the one closest to its goal; a
  // tie keeps the earlier. nullptr when none.
  std::shared_ptr<Achievement> GetMostRelevantAchievementForSlot(const std::vector<std::string>& itemIds) const {
    std::shared_ptr<Achievement> best;
    float bestRatio = 0.0f;
    for (const auto& achievement : achievementsList) {
      if (achievement == nullptr || achievement->IsUnlocked()) continue;
      if (achievement->condition == AchievementCondition::GaveUp || achievement->condition == AchievementCondition::ReshuffleUsed) {
        continue;
      }
      if (std::find(itemIds.begin(), itemIds.end(), achievement->itemRewardId) == itemIds.end()) continue;
      const float ratio = achievement->GetRatio();
      if (best == nullptr || ratio > bestRatio) {
        best = achievement;
        bestRatio = ratio;
      }
    }
    return best;
  }

  std::vector<std::shared_ptr<Achievement>> achievementsList;
};

}  // namespace Quenfold
