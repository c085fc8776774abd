/*
 * Keeps the player's settings in QFPlayerPrefs and announces changes on the event bus. The plain
 * setters store without telling anyone; the Change functions compare, store, publish and return
 * true only when the value was different. Code that wants listeners to react must go through the
 * Change functions.
 */
#include "ui/widgets/user_profile_settings.h"

#include "core/util/logger.h"
#include "core/bus/event_bus.h"
#include "core/storage/qf_player_prefs.h"
#include "ui/widgets/user_profile_settings_channel.h"

namespace Quenfold::RAVazuruzud {
namespace {

// Notice is the message type to publish, built from the new value. The value is stored before the
// notice goes out, since a listener may read the setting back, as UIConfig does for the frame
// rate.
template <class Notice>
bool ChangeSwitch(bool (*get)(), void (*set)(bool), bool value) {
  // A switch never stored compares by its default: auto win then reads true, so changing it to
  // true returns false and stores nothing.
  if (get() == value) return false;
  set(value);
  EventBus::Instance().Publish(Notice(value));
  return true;
}

}  // namespace

bool UserProfileSettings::AutoWinSetting() { return QFPlayerPrefs::GetPref(autoWinSettingPPKey, true); }
void UserProfileSettings::SetAutoWinSetting(bool value) { QFPlayerPrefs::SetPref(autoWinSettingPPKey, value); }
bool UserProfileSettings::AutoHintSetting() { return QFPlayerPrefs::GetPref(autoHintSettingPPKey, true); }
void UserProfileSettings::SetAutoHintSetting(bool value) { QFPlayerPrefs::SetPref(autoHintSettingPPKey, value); }
bool UserProfileSettings::BatterySaverSetting() { return QFPlayerPrefs::GetPref(batterySaverSettingPPKey, false); }
void UserProfileSettings::SetBatterySaverSetting(bool value) {
  QFPlayerPrefs::SetPref(batterySaverSettingPPKey, value);
}
std::string UserProfileSettings::LanguageSelectorSetting() {
  return QFPlayerPrefs::GetPref(languageSettingPPKey, std::string());
}
void UserProfileSettings::SetLanguageSelectorSetting(const std::string& value) {
  QFPlayerPrefs::SetPref(languageSettingPPKey, value);
}

bool UserProfileSettings::ChangeAutoWinSetting(bool value) {
  return ChangeSwitch<UserProfileSettingsChannel::AutoWin>(&AutoWinSetting, &SetAutoWinSetting, value);
}

bool UserProfileSettings::ChangeAutoHintSetting(bool value) {
  return ChangeSwitch<UserProfileSettingsChannel::AutoHint>(&AutoHintSetting, &SetAutoHintSetting, value);
}

bool UserProfileSettings::ChangeBatterySaverSetting(bool value) {
  return ChangeSwitch<UserProfileSettingsChannel::BatterySaver>(&BatterySaverSetting, &SetBatterySaverSetting,
                                                                 value);
}

bool UserProfileSettings::ChangeLanguageSelectorSetting(const std::string& languageCode) {
  // Refused before the comparison, so an empty code is neither stored nor published.
  if (languageCode.empty()) {
    Logger::Error("Country code is null or empty!");
    return false;
  }
  // Choosing the current language again sends no notice, which spares listeners needless work.
  if (LanguageSelectorSetting() == languageCode) return false;
  SetLanguageSelectorSetting(languageCode);
  EventBus::Instance().Publish(UserProfileSettingsChannel::LanguageSelector(languageCode));
  return true;
}

}  // namespace Quenfold::RAVazuruzud
