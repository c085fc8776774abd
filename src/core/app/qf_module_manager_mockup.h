#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/base/qf_model.h"
#include "core/modules/iqf_module_manager.h"
#include "core/modules/qf_module.h"

namespace Quenfold {

// Answers module lookups from modules added by hand, for code that runs without the boot scene
// (tests, tools). It answers QFModuleChannel.GetModuleManager like the real manager, so the two
// must not be alive together.
class QFModuleManagerMockup : public QFModel, public IQFModuleManager {
 public:
  QFModuleManagerMockup();
  ~QFModuleManagerMockup() override;
  QFModuleManagerMockup(const QFModuleManagerMockup&) = delete;
  QFModuleManagerMockup& operator=(const QFModuleManagerMockup&) = delete;

  // Stores the module under the short name of T (replacing an earlier one) and starts it.
  template <class T>
  T* AddFakeModule(std::unique_ptr<T> module) {
    T* raw = module.get();
    Store(ShortTypeName(typeid(T)), std::move(module));
    raw->AtStartApp();
    return raw;
  }

  QFModule* FindModuleBySlug(const std::string& slug) override;
  QFModule* TryFindModuleBySlug(const std::string& slug) override;

  // Unsubscribes, closes every module, empties the map and clears QFModel's cached manager.
  void Destroy();

 private:
  void Store(const std::string& slug, std::unique_ptr<QFModule> module);

  std::vector<std::pair<std::string, std::unique_ptr<QFModule>>> modules;
};

}  // namespace Quenfold
