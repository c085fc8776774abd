#pragma once

#include <memory>
#include <vector>

#include "core/modules/qf_module.h"

namespace Quenfold {

class WelcomePackageManager;

// The welcome package's settings; it makes the package's manager only while enabled.
class WelcomePackageModule : public QFModule {
 public:
  WelcomePackageModule();
  ~WelcomePackageModule() override;

  std::vector<ModuleClass> GetDependencies() const override;
  void AtStartApp() override;
  void AtCloseApp() override;

  WelcomePackageManager* GetWelcomePackageManager() const { return manager.get(); }

  QFModuleProperty max_hours_after_register{this, "max_hours_after_register", 72};

 private:
  std::unique_ptr<WelcomePackageManager> manager;
};

}  // namespace Quenfold
