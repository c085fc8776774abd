#pragma once

#include <memory>
#include <vector>

#include "core/modules/qf_module.h"

namespace Quenfold {

class AchievementManagerWithDXL;
class StatsManagerOrlun;

// The achievements' settings; at start it makes the Orlun statistics and then the achievement
// manager they feed, from the authored collection of the build.
class AchievementQFModule : public QFModule {
 public:
  static constexpr const char* kCollectionSlug = "AchievementCollection";

  AchievementQFModule();
  ~AchievementQFModule() override;

  std::vector<ModuleClass> GetDependencies() const override;
  void AtStartApp() override;
  void AtCloseApp() override;

  AchievementManagerWithDXL* GetAchievementManager() const { return achievementManager.get(); }
  StatsManagerOrlun* GetStatsManagerOrlun() const { return statsManagerOrlun.get(); }

  QFModuleProperty achievements_version{this, "achievements_version", 1};
  QFModuleProperty achievements_per_page{this, "achievements_per_page", 6};

 private:
  std::unique_ptr<StatsManagerOrlun> statsManagerOrlun;
  std::unique_ptr<AchievementManagerWithDXL> achievementManager;
};

}  // namespace Quenfold
