#pragma once

#include <string>

namespace Quenfold {

// Stand-in: the item component of an Orlun item template, as the item stores read it; the Orlun view grows it.
struct OrlunItem {
  enum class SkinType { Default = 0, WinterHoliday = 1 };
  std::string itemId;
};

}  // namespace Quenfold
