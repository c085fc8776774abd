#pragma once

#include <cstdint>

namespace Quenfold {

namespace RAVazuruzud {
class SolitaireBoardModel;
}

// What the board and the round's messages read of a participant of a round; the player itself lives
// with the round.
class IRoundPlayer {
 public:
  virtual ~IRoundPlayer() = default;

  // The device's user.
  virtual bool IsLocalPlayer() const = 0;
  // Plays on another player's board instead of one of its own.
  virtual bool IsUsingOpponentBoard() const = 0;
  // The real level, plus the round's temporary modifier when asked.
  virtual std::int32_t GetLevel(bool withTemporaryModifier) const = 0;
  // The classic board of the player's round; none outside the classic game.
  virtual RAVazuruzud::SolitaireBoardModel* ClassicBoard() const = 0;
};

}  // namespace Quenfold
