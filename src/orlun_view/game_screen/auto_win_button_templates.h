#pragma once

namespace Quenfold {

class RuntimeFeatureBundle;

// "AutoWinButton/AutoWinButton", the game screen's auto-win widget: the message shown while the
// board plays itself out, and the tappable button a classic board connects. Registered in the
// build's bundle at start-up; tests that reset it register it again.
struct AutoWinButtonTemplates {
  static constexpr const char* kFeatureSlug = "AutoWinButton";
  static constexpr const char* kResourceSlug = "AutoWinButton";
  static constexpr const char* kSkin = "default";
  static constexpr const char* kSlot = "slot_auto_win_button";
  static void Register(RuntimeFeatureBundle& bundle);
};

}  // namespace Quenfold
