#pragma once

#include <string>
#include <typeinfo>

#include "core/modules/qf_module.h"
#include "core/util/exceptions.h"
#include "core/util/type_name.h"

namespace Quenfold {

// What features ask a module manager: the build's module of a class, found by its short name.
class IQFModuleManager {
 public:
  virtual ~IQFModuleManager() = default;

  // The module of class T; nullptr, with an error logged, when the build has none. A module of
  // another class under the same short name raises InvalidCastException.
  template <class T>
  T* GetModuleFromBuild() {
    return As<T>(FindModuleBySlug(ShortTypeName(typeid(T))));
  }
  // The same without logging; false when the build has none.
  template <class T>
  bool TryGetModuleFromBuild(T*& module) {
    QFModule* found = TryFindModuleBySlug(ShortTypeName(typeid(T)));
    module = found ? As<T>(found) : nullptr;
    return found != nullptr;
  }

  // Lookups by slug behind the two above; the first logs when nothing is found.
  virtual QFModule* FindModuleBySlug(const std::string& slug) = 0;
  virtual QFModule* TryFindModuleBySlug(const std::string& slug) = 0;

 private:
  template <class T>
  static T* As(QFModule* module) {
    if (module == nullptr) return nullptr;
    T* typed = dynamic_cast<T*>(module);
    if (typed == nullptr) {
      throw InvalidCastException("Unable to cast object of type '" + FullTypeName(typeid(*module)) +
                                 "' to type '" + FullTypeName(typeid(T)) + "'.");
    }
    return typed;
  }
};

}  // namespace Quenfold
