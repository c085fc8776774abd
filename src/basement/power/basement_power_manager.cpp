/*
 * Holds the checked access to the installed manager, and a default that refuses to charge the
 * battery.
 */
#include "basement/power/basement_power_manager.h"

#include "core/util/exceptions.h"

namespace Quenfold {

BasementPowerManager& BasementPowerManager::Instance() {
  if (!instance_) throw Exception("Wait for instance init!");
  return *instance_;
}

bool BasementPowerManager::CanChargeBattery(const IEndGameResult*) { return false; }

}  // namespace Quenfold
