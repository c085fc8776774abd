#pragma once

#include <string>

namespace Quenfold {

// Stand-in: the player's settings kept in the key-value settings (the aids' switches, the language and
// the battery saver); the player settings toggles grow it.
class UserProfileSettings {
 public:
  static constexpr const char* kAutoWinKey = "user_auto_win_setting";
  static constexpr const char* kAutoHintKey = "user_auto_hint_setting";
  static constexpr const char* kLanguageSelectorKey = "language_selector";
  static constexpr const char* kBatterySaverKey = "user_battery_setting";

  // Finish won rounds automatically; on by default.
  static bool AutoWinSetting();
  static void SetAutoWinSetting(bool value);
  // Show idle hints; on by default.
  static bool AutoHintSetting();
  static void SetAutoHintSetting(bool value);
  // The player's chosen language code; empty until a choice is stored.
  static std::string LanguageSelectorSetting();
  static void SetLanguageSelectorSetting(const std::string& code);
  // Fewer frames to spare the battery; off by default.
  static bool BatterySaverSetting();
  static void SetBatterySaverSetting(bool value);
};

}  // namespace Quenfold
