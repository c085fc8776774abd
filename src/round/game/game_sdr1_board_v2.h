#pragma once

#include "round/game/game_klondike_base.h"

namespace Quenfold {

// Stand-in: the head-to-head round driver, the one driver whose round the live tournament score
// follows; the round flow grows it.
class GameSDR1BoardV2 : public GameKlondikeBase {
 protected:
  using GameKlondikeBase::GameKlondikeBase;
};

}  // namespace Quenfold
