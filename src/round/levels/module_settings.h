#pragma once

#include "core/base/qf_model.h"

namespace Quenfold {

// The build's module of class T, or one holding T's defaults when the build lacks it.
template <class T>
const T& ModuleSettings() {
  T* module = nullptr;
  if (QFModel::TryGetQFModule(module) && module) return *module;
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
