#pragma once

#include <string>

namespace Quenfold::RAVazuruzud {

// The player's four personal settings in the device key-value settings: finishing a board once
// every card is face up, automatic hints, the battery saver and the interface language. Every
// control and every feature reads and writes them here.
class UserProfileSettings {
 public:
  static constexpr const char* autoWinSettingPPKey = "user_auto_win_setting";
  static constexpr const char* autoHintSettingPPKey = "user_auto_hint_setting";
  static constexpr const char* batterySaverSettingPPKey = "user_battery_setting";
  static constexpr const char* languageSettingPPKey = "language_selector";

  // On unless the player switched it off.
  static bool AutoWinSetting();
  static void SetAutoWinSetting(bool value);
  // On unless the player switched it off.
  static bool AutoHintSetting();
  static void SetAutoHintSetting(bool value);
  // Off unless the player switched it on.
  static bool BatterySaverSetting();
  static void SetBatterySaverSetting(bool value);
  // A language code ("EN", "FR", ...); empty while the player has chosen none.
  static std::string LanguageSelectorSetting();
  static void SetLanguageSelectorSetting(const std::string& value);

  // What a control does with the player's choice: a value equal to the stored one changes
  // nothing; another is stored and announced on the master bus with the matching
  // UserProfileSettingsChannel notice. Each answers whether the setting changed.
  static bool ChangeAutoWinSetting(bool value);
  static bool ChangeAutoHintSetting(bool value);
  static bool ChangeBatterySaverSetting(bool value);
  // An empty code is refused with the error "Country code is null or empty!".
  static bool ChangeLanguageSelectorSetting(const std::string& languageCode);
};

}  // namespace Quenfold::RAVazuruzud
