/*
 * Each getter reads through to QFPlayerPrefs and keeps no copy, so a stored change shows at the
 * next call. The second argument of GetPref is the answer while the key has no stored value. The
 * setters only store; telling listeners about a change is left to the caller.
 */
#include "ui/user_profile_settings.h"

#include "core/storage/qf_player_prefs.h"

namespace Quenfold {

bool UserProfileSettings::AutoWinSetting() { return QFPlayerPrefs::GetPref(kAutoWinKey, true); }
void UserProfileSettings::SetAutoWinSetting(bool value) { QFPlayerPrefs::SetPref(kAutoWinKey, value); }
bool UserProfileSettings::AutoHintSetting() { return QFPlayerPrefs::GetPref(kAutoHintKey, true); }
void UserProfileSettings::SetAutoHintSetting(bool value) { QFPlayerPrefs::SetPref(kAutoHintKey, value); }
std::string UserProfileSettings::LanguageSelectorSetting() { return QFPlayerPrefs::GetPref(kLanguageSelectorKey, ""); }
void UserProfileSettings::SetLanguageSelectorSetting(const std::string& code) {
  QFPlayerPrefs::SetPref(kLanguageSelectorKey, code);
}
bool UserProfileSettings::BatterySaverSetting() { return QFPlayerPrefs::GetPref(kBatterySaverKey, false); }
void UserProfileSettings::SetBatterySaverSetting(bool value) { QFPlayerPrefs::SetPref(kBatterySaverKey, value); }

}  // namespace Quenfold
