#pragma once

#include <stdexcept>

#include "platform/input/move_direction.h"

namespace Quenfold::FocusLadder {

inline constexpr const char* kOnlyLeftRight = "MoveInDirection currently supports only right/left;";
inline constexpr const char* kLadderFault = "Something is not right in the matrix - MoveInDirection - ladder";

// The first rung past `from`, `step` (-1 or 1) at a time within 0..last, for which `worthIt`
// holds; -1 when none does.
template <class WorthIt>
int NextRung(int from, int step, int last, WorthIt worthIt) {
  for (int i = from + step; i >= 0 && i <= last; i += step) {
    if (worthIt(i)) return i;
  }
  return -1;
}

// One step of a pad's focus over a card board's piles, the same on every board. `Board` answers
// Count(pile), First(pile), Last(pile), Next(pile, card, up-or-down), Focused(), Select(card),
// NextPile(pile, direction) and EnterPile(pile), which focuses the pile's first card.
//
// A pile with more than one card worth moving is walked first: onwards in the direction that
// entered it runs down its list, back runs up; past either end the focus leaves for the next pile
// that has any. So going on one way snakes down every column, and a column is always entered at
// its first entry.
template <class Board, class Pile>
void Step(Board& board, Pile*& current, platform::MoveDirection& enteredFrom, platform::MoveDirection direction) {
  using platform::MoveDirection;
  if (board.Count(current) > 1) {
    const bool sideways = direction == MoveDirection::Left || direction == MoveDirection::Right;
    const bool entered = enteredFrom == MoveDirection::Left || enteredFrom == MoveDirection::Right;
    if (!sideways || !entered) throw std::logic_error(kOnlyLeftRight);
    const MoveDirection inPile = direction == enteredFrom ? MoveDirection::Down : MoveDirection::Up;
    auto* focused = board.Focused();
    const bool atTop = focused == board.First(current) && inPile == MoveDirection::Up;
    const bool atBottom = focused == board.Last(current) && inPile == MoveDirection::Down;
    if (!atTop && !atBottom) {
      auto* next = board.Next(current, focused, inPile);
      if (next == nullptr) throw std::logic_error(kLadderFault);
      board.Select(next);
      return;
    }
  }
  Pile* next = board.NextPile(current, direction);
  if (next == nullptr || next == current) return;
  current = next;
  enteredFrom = direction;
  board.EnterPile(next);
}

// After the board changed: the focused pile's first card again, else, when `moveIfEmpty`, the
// nearest pile to the right with a card, else to the left.
template <class Board, class Pile>
void Refresh(Board& board, Pile*& current, platform::MoveDirection& enteredFrom, bool moveIfEmpty) {
  board.EnterPile(current);
  if (board.Focused() != nullptr || !moveIfEmpty) return;
  Step(board, current, enteredFrom, platform::MoveDirection::Right);
  if (board.Focused() == nullptr) Step(board, current, enteredFrom, platform::MoveDirection::Left);
}

}  // namespace Quenfold::FocusLadder
