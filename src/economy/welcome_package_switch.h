#pragma once

#include "core/modules/iqf_module_manager.h"
#include "core/modules/qf_module.h"

namespace Quenfold::WelcomePackageSwitch {

// The welcome package's module lives in a later layer than the shops that must give way to it,
// so they find it by its slug.
inline constexpr const char* kModuleSlug = "WelcomePackageModule";

// The build holds the welcome-package module and it is switched on.
inline bool IsOn(IQFModuleManager& modules) {
  QFModule* module = modules.TryFindModuleBySlug(kModuleSlug);
  return module != nullptr && module->enabled.AsBool();
}

}  // namespace Quenfold::WelcomePackageSwitch
