#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

#include "board/cards/board_state.h"

namespace Quenfold::BoardTest {

// A small Klondike solver for the tests. It plays by taps only, with the board's own tap rule
// (a tapped card goes to a foundation when one takes it, else to the leftmost tableau pile that
// does; the draw pile's top goes to the discard pile) plus deck resets, so that its solution can
// be replayed through the real move pipeline.
class KlondikeSolver {
 public:
  // A card as value * 4 + suit, in the board's enum orders.
  using Code = std::uint8_t;

  struct Move {
    enum class Kind { Tap, ResetDeck } kind;
    Code card = 0;  // the tapped card
  };

  // Reads the position from a dealt board state.
  explicit KlondikeSolver(const BoardV2::BoardState& state);

  // The taps and resets that send every card to the foundations, or none within the budget.
  std::optional<std::vector<Move>> Solve(int nodeBudget);

  static Code CodeOf(const BoardV2::Card& card);

 private:
  struct Position {
    std::array<std::vector<Code>, 7> tableau;  // bottom first
    std::array<int, 7> hidden{};               // face-down cards at the bottom of each pile
    std::array<int, 4> foundation{};           // cards on each suit's foundation
    std::vector<Code> stock;                   // top last
    std::vector<Code> waste;                   // top last
  };

  bool Search(Position& position, std::vector<Move>& line, int depth);
  std::vector<Move> Moves(const Position& position) const;
  // Applies a tap as the board would; false when the tap is refused.
  static bool Apply(Position& position, const Move& move);
  static std::uint64_t Hash(const Position& position);

  Position start_;
  std::unordered_set<std::uint64_t> seen_;
  int budget_ = 0;
};

}  // namespace Quenfold::BoardTest
