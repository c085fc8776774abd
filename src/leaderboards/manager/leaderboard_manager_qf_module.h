#pragma once

#include <memory>

#include "core/modules/qf_module.h"

namespace Quenfold {

class LeaderboardBase;

// Stand-in: the leaderboard feature's module. With `leaderboard_type` "orlun" it makes a local
// Orlun leaderboard manager that keeps no ranks and words the last result plainly, so the
// game's toasts and debug commands have a manager to reach; the leaderboards grow both.
class LeaderboardManagerQFModule : public QFModule {
 public:
  static constexpr const char* kOrlunType = "orlun";

  LeaderboardManagerQFModule();
  ~LeaderboardManagerQFModule() override;

  void AtStartApp() override;
  void AtCloseApp() override;
  LeaderboardBase* GetLeaderboardManager() const { return leaderboardManager.get(); }

  QFModuleProperty leaderboard_type{this, "leaderboard_type", "default"};

 private:
  std::unique_ptr<LeaderboardBase> leaderboardManager;
};

}  // namespace Quenfold
