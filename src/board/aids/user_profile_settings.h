#pragma once

#include <string>
#include <utility>

#include "core/bus/game_event.h"

namespace Quenfold {

// The player's switches of the aids, kept in the key-value settings.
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

// Published on the master bus when the player switches a setting.
struct UserProfileSettingsChannel : GameEvent {
  struct AutoHint;
  struct LanguageSelector;
  struct BatterySaver;
};

struct UserProfileSettingsChannel::AutoHint : UserProfileSettingsChannel {
  explicit AutoHint(bool newValue) : value(newValue) {}
  bool value;
};

// The player picked a language.
struct UserProfileSettingsChannel::LanguageSelector : UserProfileSettingsChannel {
  explicit LanguageSelector(std::string code) : languageSelected(std::move(code)) {}
  std::string languageSelected;
};

struct UserProfileSettingsChannel::BatterySaver : UserProfileSettingsChannel {
  explicit BatterySaver(bool newValue) : value(newValue) {}
  bool value;
};

}  // namespace Quenfold
