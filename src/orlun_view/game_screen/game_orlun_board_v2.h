#pragma once

#include "round/game_klondike_base.h"

namespace Quenfold {

class MenuBarOrlun;

// Stand-in: the Orlun round driver; the Orlun game screen grows it.
class GameOrlunBoardV2 : public GameKlondikeBase {
 public:
  // The game screen's menu bar registers itself at each round start.
  void SetMenuBar(MenuBarOrlun* bar) { menuBar = bar; }
  MenuBarOrlun* GetMenuBar() const { return menuBar; }

 protected:
  MenuBarOrlun* menuBar = nullptr;
};

}  // namespace Quenfold
