#pragma once

#include "core/bus/game_event.h"

namespace Quenfold {

// The player's switches of the aids, kept in the key-value settings.
class UserProfileSettings {
 public:
  static constexpr const char* kAutoWinKey = "user_auto_win_setting";
  static constexpr const char* kAutoHintKey = "user_auto_hint_setting";

  // Finish won rounds automatically; on by default.
  static bool AutoWinSetting();
  static void SetAutoWinSetting(bool value);
  // Show idle hints; on by default.
  static bool AutoHintSetting();
  static void SetAutoHintSetting(bool value);
};

// Published on the master bus when the player switches a setting.
struct UserProfileSettingsChannel : GameEvent {
  struct AutoHint;
};

struct UserProfileSettingsChannel::AutoHint : UserProfileSettingsChannel {
  explicit AutoHint(bool newValue) : value(newValue) {}
  bool value;
};

}  // namespace Quenfold
