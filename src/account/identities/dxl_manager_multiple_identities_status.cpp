/*
 * Keeps the identity-switch status in the player preferences as one of two words, so that a
 * restart can tell whether a switch was still under way.
 */
#include "account/identities/dxl_manager_multiple_identities_status.h"

#include <exception>
#include <string>

#include "core/storage/qf_player_prefs.h"
#include "core/util/logger.h"

namespace Quenfold {

DXLManagerMultipleIdentitiesStatus DXLManagerMultipleIdentitiesStatusHadler::GetStatusFromStorage() {
  try {
    const std::string stored = QFPlayerPrefs::GetPref(kStorageKey, std::string());
    if (stored == "InProgress") return DXLManagerMultipleIdentitiesStatus::InProgress;
    // An empty string is the default for a missing entry and passes silently; other unknown text
    // is logged and then falls through to NotStarted, as does a read that throws.
    if (!stored.empty() && stored != "NotStarted") Logger::Error("Unknown identity switch status: " + stored);
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
  return DXLManagerMultipleIdentitiesStatus::NotStarted;
}

void DXLManagerMultipleIdentitiesStatusHadler::SaveStatusOnStorage(DXLManagerMultipleIdentitiesStatus status) {
  try {
    QFPlayerPrefs::SetPref(kStorageKey, status == DXLManagerMultipleIdentitiesStatus::InProgress ? "InProgress" : "NotStarted");
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
}

}  // namespace Quenfold
