#pragma once

#include <memory>
#include <vector>

#include "core/modules/qf_module.h"

namespace Quenfold {

class ShuffleIDUsageManager;

// The deal usage report: its manager is made only when the module is enabled.
class ShuffleIdUsageQFModule : public QFModule {
 public:
  ShuffleIdUsageQFModule();
  ~ShuffleIdUsageQFModule() override;

  // The request layer starts first when the build has it. The Orlun tournament manager is not
  // waited for: the manager hears it through its announcement whenever it comes.
  std::vector<ModuleClass> GetOptionalDependencies() const override;
  void AtStartApp() override;
  void AtCloseApp() override;

  std::unique_ptr<ShuffleIDUsageManager> manager;
};

}  // namespace Quenfold
