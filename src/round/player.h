#pragma once

#include "round/player_game_data.h"

namespace Quenfold {

// Stand-in: the two flags and the level the board reads; the round flow grows it into the full player record.
class Player {
 public:
  Player() = default;
  virtual ~Player() = default;

  bool isLocalPlayer = false;         // the user's own player
  bool isUsingOpponentBoard = false;  // a computer opponent shown on an opponent board

  // The player's AI level, plus the round's temporary modifier when asked.
  int level = 0;
  int levelTemporaryModifier = 0;
  int GetLevel(bool withTemporaryModifier) const { return level + (withTemporaryModifier ? levelTemporaryModifier : 0); }

  PlayerGameData gameData;
};

}  // namespace Quenfold
