#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "account/dxl_manager.h"
#include "core/modules/qf_module.h"
#include "net/persistent_connection_qf_module.h"

namespace Quenfold {

// The cloud document module: its settings, and the manager it makes at start-up (`chief`).
// Inline, so the transport in the same layer can ask for it; the manager itself comes from the
// factory that the document code registers.
class DXLQFModule : public QFModule {
 public:
  using ManagerFactory = std::function<std::unique_ptr<DXLManager>(std::function<void(bool)> onInitFinished)>;

  QFModuleProperty init_countdown_duration{this, "init_countdown_duration", 5};
  QFModuleProperty wait_after_update_sec{this, "wait_after_update_sec", "0.7"};
  QFModuleProperty idle_minutes_auto_sync{this, "idle_minutes_auto_sync", "15"};
  QFModuleProperty facebook_connection{this, "facebook_connection", true};
  QFModuleProperty multiple_identities{this, "multiple_identities", false};
  QFModuleProperty splash_wait_for_dxl{this, "splash_wait_for_dxl", false};

  std::vector<ModuleClass> GetDependencies() const override {
    std::vector<ModuleClass> dependencies = {ModuleClassOf<PersistentConnectionQFModule>()};
    dependencies.insert(dependencies.end(), StartAfter().begin(), StartAfter().end());
    return dependencies;
  }
  // Modules of other sub-folders the manager needs at start, added where both are known, so the
  // document code includes none of them.
  static std::vector<ModuleClass>& StartAfter() {
    static std::vector<ModuleClass> modules;
    return modules;
  }

  void AtStartApp() override {
    if (!enabled.AsBool() || !Factory()) {
      ModuleLoaded(true);
      return;
    }
    chief = Factory()([this](bool success) { ModuleLoaded(success); });
  }
  void AtCloseApp() override { chief.reset(); }

  // Set once by the document code's registration.
  static ManagerFactory& Factory() {
    static ManagerFactory factory;
    return factory;
  }

  std::unique_ptr<DXLManager> chief;
};

}  // namespace Quenfold
