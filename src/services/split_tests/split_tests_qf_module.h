#pragma once

#include "core/modules/qf_module.h"

namespace Quenfold {

namespace SplitTests {
class SplitTestsManager;
}

// Makes the split-test manager at start and hands it the services of the later layers as they
// are announced: the statistics, the magic balance, the Orlun storage and the user's level.
class SplitTestsQFModule : public QFModule {
 public:
  void AtStartApp() override;
  std::vector<ModuleClass> GetDependencies() const override;

  SplitTests::SplitTestsManager* manager = nullptr;
};

}  // namespace Quenfold
