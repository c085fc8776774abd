#pragma once

#include "core/base/qf_behaviour.h"

namespace Quenfold {

class LeaderboardManager;

// Debug commands of the weekly leaderboard: the result and reward screens, purging and
// refreshing the user's entry, a point, fake players, and canned ranks replies. Development
// builds only.
class DebugLeaderboard : public QFBehaviour {
 public:
  void Start() override;

  LeaderboardManager* ldbManager = nullptr;

 private:
  void AddServerCommands();
  bool screenCommandsAdded_ = false;
  bool serverCommandsAdded_ = false;
};

}  // namespace Quenfold
