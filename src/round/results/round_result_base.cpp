/*
 * Stores the round's players and finds the local one for the derived results.
 */
#include "round/results/round_result_base.h"

#include <utility>

#include "round/players/player.h"

namespace Quenfold {

RoundResultBase::RoundResultBase(std::vector<Player*> roundPlayers, bool fullTime)
    : players(std::move(roundPlayers)), fullTimeElapsed(fullTime) {
  // Derived constructors compare against localPlayer, so it is set here, once players is filled.
  localPlayer = RoundResultBase::GetLocalUser();
}

Player* RoundResultBase::GetLocalUser() const {
  for (Player* player : players) {
    if (player && player->isLocalPlayer) return player;
  }
  return nullptr;
}

}  // namespace Quenfold
