#pragma once

#include <memory>
#include <vector>

#include "core/modules/qf_module.h"
#include "economy/reshuffle/reshuffle_manager.h"

namespace Quenfold {

// The reshuffle currency's settings, read by its keeper and by remote configuration.
class ReshuffleQFModule : public QFModule {
 public:
  ReshuffleQFModule();
  ~ReshuffleQFModule() override;

  std::vector<ModuleClass> GetDependencies() const override;
  void AtStartApp() override;
  void AtCloseApp() override;

  QFModuleProperty install_quantity{this, "install_quantity", 1};
  QFModuleProperty button_enabled{this, "button_enabled", true};

  // The balance keeper; none until the keeper is made at start.
  std::unique_ptr<ReshuffleManager> reshuffleManager;
};

}  // namespace Quenfold
