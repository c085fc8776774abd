/*
 * Sets the round's level modifier and stuck flag and announces changes on the player's bus, when
 * there is a player.
 */
#include "round/players/player_game_data.h"

#include "board/model/board_channel.h"
#include "classic_board/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "round/players/player.h"
#include "round/players/property_update.h"

namespace Quenfold {

void PlayerGameData::SetLevelTemporaryModifier(std::int32_t newValue) {
  SetAndAnnounce(_levelTemporaryModifier, newValue, "level_modifier", player ? player->myBus.get() : nullptr, this);
}

void PlayerGameData::SetStuck(bool stuck) {
  if (stuck == _stuck) return;
  SetAndAnnounce(_stuck, stuck, "stuck", player ? player->myBus.get() : nullptr, this);
  // A repeated true has already returned above, so the board hears this once per change from false
  // to true.
  if (stuck && board && board->endGameManagerBus) board->endGameManagerBus->Publish(BoardChannel::UserGotStuck(player));
}

}  // namespace Quenfold
