#pragma once

#include "core/modules/qf_module.h"
#include "core/modules/qf_module_property.h"

namespace Quenfold {

// Settings of the splash screen for a build.
class SplashScreenLoaderQFModule : public QFModule {
 public:
  static constexpr const char* kModuleWaitLimit = "module_wait_limit";
  // Seconds the splash waits, after its preload, for modules that asked it to wait; 0 waits as
  // long as they take.
  QFModuleProperty module_wait_limit{this, kModuleWaitLimit, 0.0f};
};

}  // namespace Quenfold
