#pragma once

namespace Quenfold {

// The style of the Orlun menu bar.
struct MenuBarOrlunStyle {
  static MenuBarOrlunStyle& Instance() {
    static MenuBarOrlunStyle style;
    return style;
  }
  // The Orlun menu bar has no reshuffle button.
  bool noReshuffleButton = true;
};

}  // namespace Quenfold
