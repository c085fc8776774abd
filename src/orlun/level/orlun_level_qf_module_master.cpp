#include "orlun/level/orlun_level_qf_module_master.h"

#include "core/modules/module_registry.h"
#include "core/util/logger.h"

namespace Quenfold {

namespace {

const ModuleRegistration<OrlunLevelQFModuleMaster> registration;
const ModuleRegistration<OrlunAnimationModalQFModule> animationModalRegistration;

}  // namespace

std::vector<ModuleClass> OrlunLevelQFModuleMaster::GetDependencies() const {
  // The dashboard events and leaderboards are not built yet; their modules join this list then.
  return {};
}

std::function<void(OrlunLevelQFModuleMaster&)>& OrlunLevelQFModuleMaster::CreateObjects() {
  static std::function<void(OrlunLevelQFModuleMaster&)> create;
  return create;
}

void OrlunLevelQFModuleMaster::AtStartApp() {
  if (CreateObjects()) CreateObjects()(*this);
  ModuleLoaded(true);
}

void OrlunLevelQFModuleMaster::AtCloseApp() {
  // The history and item storage hear the office's messages, so they go first.
  orlunUnlockingHistoryManager.reset();
  orlunItemStorage.reset();
  orlunManager.reset();
}

}  // namespace Quenfold
