/*
 * Reads and writes one flag in the player prefs; an unset flag reads as false, and the boolean
 * storage arguments are ignored.
 */
#include "services/rate_us/rate_helper.h"

#include "core/storage/qf_player_prefs.h"

namespace Quenfold {

bool RateHelper::WasRateModalShown(bool /*savedInDXL*/) {
  return QFPlayerPrefs::GetPref(alreadyShownRateModalPrefsKey, false);
}

void RateHelper::SetRateModalShown(bool wasShown, bool /*saveInDxl*/) {
  QFPlayerPrefs::SetPref(alreadyShownRateModalPrefsKey, wasShown);
}

}  // namespace Quenfold
