#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/sprite.h"

namespace Quenfold {

// What an item template sets on its item; the item stores read it without a scene.
struct OrlunItemSettings {
  enum class SkinType { Default = 0, WinterHoliday = 1 };
  // One sprite per picture layer; an empty entry hides that layer.
  struct Skin {
    SkinType type = SkinType::Default;
    std::vector<platform::SpriteRef> layers;
  };

  // An id with "container" in it, in any case, marks a closed box.
  static bool IsContainerId(std::string_view itemId) {
    std::string lower(itemId);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("container") != std::string::npos;
  }

  std::string itemId;
  // A closed box: its picture is its first child instead of its layers.
  bool isUnboxingContainer = false;
  // The picture repeats across its slot.
  bool tileable = false;
  std::vector<Skin> skins;
};

}  // namespace Quenfold
