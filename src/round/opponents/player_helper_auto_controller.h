#pragma once

#include "round/opponents/player_auto_controller.h"
#include "round/player_auto_hint_strategy_options.h"

namespace Quenfold {

// The single-player helper's hands: a controller enabled from the start that hears no round
// message; the round driver starts it before the round and drops it after.
class PlayerHelperAutoController : public PlayerAutoController {
 public:
  PlayerHelperAutoController(Player* player, const PlayerAutoHintStrategyOptions& options);
};

}  // namespace Quenfold
