#pragma once

#include "core/bus/game_event.h"

namespace Quenfold::RAVazuruzud {

// Stand-in: the names of the screens the board's aids open; the screen catalogue grows them into screen classes.
struct QFNavigationChannel : GameEvent {
  static constexpr const char* ConvertDuringRoundScreen = "ConvertDuringRoundScreen";
  static constexpr const char* MagicShopMetaScreen = "MagicShopMetaScreen";
};

}  // namespace Quenfold::RAVazuruzud
