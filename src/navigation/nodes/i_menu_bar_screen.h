#pragma once

#include <functional>

namespace Quenfold::Navigation {

// The menu bar as its screen's node sees it; the Orlun menu bar implements it.
class IMenuBarScreen {
 public:
  virtual ~IMenuBarScreen() = default;
  // Navigation came back to the menu bar's screen.
  virtual void AtResume() = 0;
  // Told each time the end-of-round curtain has come down: closeScreen after a lost round or a
  // hall-of-fame reset. An empty listener stops the telling.
  virtual void SetCurtainFinishedListener(std::function<void(bool closeScreen)> listener) = 0;
};

}  // namespace Quenfold::Navigation
