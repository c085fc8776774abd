#pragma once

#include <cstdint>

namespace Quenfold::RAVazuruzud {
class SolitaireBoardModel;
}

namespace Quenfold {

// Stand-in: a player's round data as the sound player reads it; the round flow grows it.
class PlayerGameData {
 public:
  std::int64_t score = 0;
  // The player's classic board; none when the player has none.
  RAVazuruzud::SolitaireBoardModel* solitaireBoardModel = nullptr;
};

}  // namespace Quenfold
