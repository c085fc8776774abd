#pragma once

#include "core/base/qf_behaviour.h"

namespace Quenfold {

// Grants currencies when a scene event asks; it keeps nothing of its own.
class RewardManager : public QFBehaviour {
 public:
  void GiveRewardMagic(int quantity);
  void GiveRewardTournaments(int quantity);
  void GiveRewardDiamond(int quantity);
};

}  // namespace Quenfold
