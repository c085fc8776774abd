#pragma once

#include <exception>

#include "core/base/qf_behaviour.h"

namespace Quenfold {

// The build's module of class T, or nullptr: also before any module manager exists, and in the
// development scenes for the modules they do not run, whose switches keep their defaults.
template <class T>
T* ModuleOrNull() {
  T* module = nullptr;
  try {
    QFBehaviour::TryGetQFModule(module);
  } catch (const std::exception&) {
    module = nullptr;
  }
  return module;
}

}  // namespace Quenfold
