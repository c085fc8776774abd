#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/base/qf_model.h"

namespace Quenfold {

class Player;

// One head-to-head pairing of a bracket round and, once decided, its winner. The players belong
// to the tournament; the pairing only points at them.
class PlayerMatch : public QFModel {
 public:
  PlayerMatch(Player* first, Player* second) : match(first, second) {}

  Player* GetPlayer1() const { return match.first; }
  Player* GetPlayer2() const { return match.second; }
  int GetPlayerCount() const { return 2; }
  // 0 gives the first player, any other index the second.
  Player* GetPlayer(int index) const { return index == 0 ? match.first : match.second; }
  bool IsLocalPlayerMatch() const;
  Player* GetLocalPlayer() const;
  Player* GetNonLocalPlayer() const;
  void SetWinner(Player* player) { winner = player; }
  Player* GetWinner() const { return winner; }
  bool HasWinner() const { return winner != nullptr; }
  std::vector<Player*> GetPlayerList() const { return {match.first, match.second}; }
  // "(Anna vs Ben)".
  std::string ToString() const;

  const std::pair<Player*, Player*> match;
  Player* winner = nullptr;
};

}  // namespace Quenfold
