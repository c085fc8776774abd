#include "ui/user_profile_settings.h"

#include "core/storage/qf_player_prefs.h"

namespace Quenfold {

bool UserProfileSettings::AutoWinSetting() { return QFPlayerPrefs::GetPref(kAutoWinKey, true); }
void UserProfileSettings::SetAutoWinSetting(bool value) { QFPlayerPrefs::SetPref(kAutoWinKey, value); }
bool UserProfileSettings::AutoHintSetting() { return QFPlayerPrefs::GetPref(kAutoHintKey, true); }
void UserProfileSettings::SetAutoHintSetting(bool value) { QFPlayerPrefs::SetPref(kAutoHintKey, value); }

}  // namespace Quenfold
