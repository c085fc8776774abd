#pragma once

namespace Quenfold {

class RuntimeFeatureBundle;

// The templates of the Orlun menu bar: the bar itself ("MenuBar/MenuBar" with its slots, the panel
// behind the game screen and its tint) and the widgets it attaches into its slots (score, undo,
// magic and menu buttons), the extended menu ("MenuModal/MenuModal", "MenuModal/CollectionButton")
// and the settings modal ("SettingsMenu/SettingsModal"). Registered in the build's bundle at start-up.
struct MenuBarTemplates {
  static constexpr const char* kSkin = "default";
  static void Register(RuntimeFeatureBundle& bundle);
};

}  // namespace Quenfold
