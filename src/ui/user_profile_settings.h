#pragma once

namespace Quenfold {

// Stand-in: the player's two switches of the aids, kept in the key-value settings; the player settings
// toggles grow it.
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

}  // namespace Quenfold
