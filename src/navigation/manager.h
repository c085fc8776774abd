#pragma once

#include <cstdint>

namespace Quenfold::Navigation {

// Stand-in: the screen layers; the navigation subsystem grows it into the navigation manager.
class Manager {
 public:
  enum class ScreenType : std::int32_t { Screen = 0, Modal = 1, Popup = 2 };
};

}  // namespace Quenfold::Navigation
