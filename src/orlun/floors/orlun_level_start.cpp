#include "orlun/floors/orlun_manager_office.h"
#include "orlun/history/orlun_item_unlock_history_manager.h"
#include "orlun/items/orlun_item_storage.h"
#include "orlun/level/orlun_level_qf_module_master.h"

namespace Quenfold {

namespace {

// The level module creates the floor generator, then the item storage and the unlock history, so
// each announces itself to the ones made before it.
const bool orlunLevelStartRegistered = [] {
  OrlunLevelQFModuleMaster::CreateObjects() = [](OrlunLevelQFModuleMaster& module) {
    module.orlunManager = OrlunManagerOffice::Create(module.OfficeType());
    module.orlunItemStorage = OrlunItemStorage::Create();
    module.orlunUnlockingHistoryManager = std::make_unique<OrlunItemUnlockHistoryManager>();
  };
  return true;
}();

}  // namespace

}  // namespace Quenfold
