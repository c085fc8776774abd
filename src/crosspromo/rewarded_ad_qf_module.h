#pragma once

#include <memory>

#include "crosspromo/rewarded_ad_cooldown_diamonds.h"

namespace Quenfold {

// Stand-in: the rewarded-ad module, with the settings the diamond shop reads.
struct RewardedAdQFModule {
  bool enabled = true;
  // The diamonds one rewarded ad in the shop pays.
  int fallback_qty = 1;
  // Absent until the module creates it.
  std::shared_ptr<RewardedAdCooldownDiamonds> cooldown;
};

}  // namespace Quenfold
