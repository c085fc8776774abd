#pragma once

#include "core/base/qf_model.h"
#include "core/util/exceptions.h"

namespace Quenfold {

// The build's module of class T, or one holding T's defaults when the build lacks it or no module
// manager runs (a scene or tool without start-up).
template <class T>
const T& ModuleSettings() {
  T* module = nullptr;
  try {
    if (QFModel::TryGetQFModule(module) && module) return *module;
  } catch (const InvalidOperationException&) {
    // No module manager: the defaults apply.
  }
  static const T defaults;
  return defaults;
}

// T's defaults, for settings that fall back after a bad remote value.
template <class T>
const T& ModuleDefaults() {
  static const T defaults;
  return defaults;
}

}  // namespace Quenfold
