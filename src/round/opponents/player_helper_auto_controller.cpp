/*
 * Builds the helper's strategy, choosing the variant with extra card moves when doExtraMoves is
 * set, and enables the controller at once.
 */
#include "round/opponents/player_helper_auto_controller.h"

#include <memory>

#include "round/opponents/player_auto_hint_strategy.h"
#include "round/players/player.h"
#include "round/players/player_managers.h"

namespace Quenfold {

PlayerHelperAutoController::PlayerHelperAutoController(Player* owner, const PlayerAutoHintStrategyOptions& options)
    : PlayerAutoController(owner) {
  // Without managers hints stays null, and the strategy's loop then ends at its first fetch.
  HintPowerUp::HintStrategy* hints = player->managers ? player->managers->hintStrategy : nullptr;
  if (options.doExtraMoves)
    controller = std::make_unique<PlayerAutoHintStrategyExtraMoves>(this, hints, options);
  else
    controller = std::make_unique<PlayerAutoHintStrategy>(this, hints, options);
  isEnabled = true;
}

}  // namespace Quenfold
