#pragma once

#include <memory>

#include "core/modules/qf_module.h"

namespace Quenfold {

class PlayerDaysPlayedBase;

// Chooses where days played are counted: "local" on the device, "dxl" in the cloud document.
class PlayerDaysPlayedQFModule : public QFModule {
 public:
  static constexpr const char* kUnknown = "Unknown PlayerDaysPlayed Manager type ";

  PlayerDaysPlayedQFModule();
  ~PlayerDaysPlayedQFModule() override;
  void AtStartApp() override;
  std::vector<ModuleClass> GetOptionalDependencies() const override;

  QFModuleProperty player_days_played_backend{this, "player_days_played_backend", "local"};

 private:
  std::unique_ptr<PlayerDaysPlayedBase> counter_;
};

}  // namespace Quenfold
