#pragma once

#include <vector>

#include "core/modules/qf_module.h"

namespace Quenfold {

// The reshuffle currency's settings, read by its keeper and by remote configuration.
class ReshuffleQFModule : public QFModule {
 public:
  ReshuffleQFModule();
  ~ReshuffleQFModule() override;

  std::vector<ModuleClass> GetDependencies() const override;

  QFModuleProperty install_quantity{this, "install_quantity", 1};
  QFModuleProperty button_enabled{this, "button_enabled", true};
};

}  // namespace Quenfold
