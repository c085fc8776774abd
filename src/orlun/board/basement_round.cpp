/*
 * Runs the checks in an order where each guards the next: module found, then enabled, then storage
 * present, then its state.
 */
#include "orlun/board/basement_round.h"

#include "basement/basement_qf_module.h"
#include "basement/storage/basement_player_storage.h"
#include "core/base/qf_model.h"

namespace Quenfold {

bool IsBasementActive() {
  BasementQFModule* module = nullptr;
  if (!QFModel::TryGetQFModule(module) || !module || !module->enabled.AsBool()) return false;
  return BasementPlayerStorage::HasInstance() && BasementPlayerStorage::Instance().IsActive();
}

}  // namespace Quenfold
