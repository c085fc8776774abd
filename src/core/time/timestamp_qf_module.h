#pragma once

#include <memory>
#include <vector>

#include "core/modules/qf_module.h"
#include "core/modules/qf_module_property.h"

namespace Quenfold {

class TimestampManager;

// Chooses the time source: "local" trusts the device clock, "server" follows the server.
class TimestampQFModule : public QFModule {
 public:
  TimestampQFModule();
  ~TimestampQFModule() override;

  void AtStartApp() override;
  std::vector<ModuleClass> GetDependencies() const override;

  QFModuleProperty manager_type{this, "manager_type", "local"};
  std::unique_ptr<TimestampManager> timestampManager;
};

}  // namespace Quenfold
