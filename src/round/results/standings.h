#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "round/result_type.h"

namespace Quenfold {

class Player;

// One player's values as a result reads them from its round data.
struct Standing {
  Player* player = nullptr;
  bool loaded = false;  // the player's round data could be read
  std::int64_t score = 0;
  bool sentAllCards = false;
};

// Decides a round's result for the local player: missing data is a loss (logged with
// notLoadedMessage), a tie with the local score is a draw, the single leader wins, anything else is
// a loss with its points difference. lossPointsDifference is set only for a loss decided by scores.
ResultType EstablishGameResult(const std::vector<Standing>& standings, const Player* localPlayer,
                               const std::string& notLoadedMessage, std::int64_t& lossPointsDifference);

}  // namespace Quenfold
