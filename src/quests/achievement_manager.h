#pragma once

#include <memory>
#include <vector>

#include "quests/achievement.h"

namespace Quenfold {

// Stand-in: the achievements' keeper, as the Orlun item storage reads it; the quests and achievements grow
// it. Announced with StickyChannel::ProviderRequestAsync<AchievementManager>.
class AchievementManager {
 public:
  virtual ~AchievementManager() = default;
  std::vector<std::shared_ptr<Achievement>> achievementsList;
};

}  // namespace Quenfold
