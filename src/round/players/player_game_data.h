#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/base/qf_model.h"

namespace Quenfold {

class Player;
namespace RAVazuruzud {
class Card;
class SolitaireBoardModel;
}  // namespace RAVazuruzud

// One player's data of the current round on the classic board: score, counters of cards sent to the
// foundations, the round's temporary level modifier and the stuck flag. Replaced at each Player::Init.
class PlayerGameData : public QFModel {
 public:
  explicit PlayerGameData(Player* owner) : player(owner) {}

  std::int32_t GetLevelTemporaryModifier() const { return _levelTemporaryModifier; }
  // Publishes the "level_modifier" property update on the player's bus when the value changes.
  void SetLevelTemporaryModifier(std::int32_t newValue);

  bool IsStuck() const { return _stuck; }
  // Publishes the "stuck" property update when it changes and, when it becomes true,
  // BoardChannel.UserGotStuck on the end-of-round bus of the player's classic board.
  void SetStuck(bool stuck);

  void SetBundle(bool bundle) { _bundle = bundle; }
  bool IsBundle() const { return _bundle; }

  void SetPlayerScore(std::int64_t score) { _score = score; }
  void AddPlayerScore(std::int32_t addPoints) { _score += addPoints; }
  std::int64_t GetPlayerScore() const { return _score; }

  std::int32_t _levelTemporaryModifier = 0;
  bool _stuck = false;
  bool _bundle = false;
  std::int64_t _score = 0;
  std::int32_t CardsSent = 0;
  std::int32_t CardsSentFirst = 0;
  std::int32_t CardsSentByAiHelper = 0;
  std::int32_t KingsBonus = 0;
  // Points each classic card brought, in the order the cards scored.
  std::vector<std::pair<const RAVazuruzud::Card*, std::int64_t>> trackPoints;
  Player* player = nullptr;
  // Set by the classic round driver when it builds the player's board.
  RAVazuruzud::SolitaireBoardModel* board = nullptr;
};

}  // namespace Quenfold
