#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/modules/qf_module.h"

namespace Quenfold {

// Module classes by class name, so a bundle file can name the modules it holds. Each module
// registers its factory next to its own code:
//   static const ModuleRegistration<MagicQFModule> registration;
class ModuleRegistry {
 public:
  using Factory = std::function<std::unique_ptr<QFModule>()>;

  // Replaces a factory of the same name.
  static void Register(std::string className, Factory factory);
  static void Unregister(std::string_view className);
  static bool Has(std::string_view className);
  // A new module of that class; nullptr when the name is not registered.
  static std::unique_ptr<QFModule> Create(std::string_view className);
  static std::vector<std::string> Names();  // in registration order
};

// Registers T under its short class name for as long as the object lives.
template <class T>
class ModuleRegistration {
 public:
  ModuleRegistration() : name_(ShortTypeName(typeid(T))) {
    ModuleRegistry::Register(name_, [] { return std::make_unique<T>(); });
  }
  ~ModuleRegistration() { ModuleRegistry::Unregister(name_); }
  ModuleRegistration(const ModuleRegistration&) = delete;
  ModuleRegistration& operator=(const ModuleRegistration&) = delete;

 private:
  std::string name_;
};

}  // namespace Quenfold
