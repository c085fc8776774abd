#pragma once

#include <cstdint>

namespace Quenfold::Navigation {

// The layer a screen's modal is placed on; code spells it Manager::ScreenType.
enum class ScreenType : std::int32_t { Screen = 0, Modal = 1, Popup = 2 };

// "Screen", "Modal" or "Popup": the layer's name in the scene ("Canvas" + name).
const char* ScreenTypeName(ScreenType type);

}  // namespace Quenfold::Navigation
