#pragma once

#include <memory>
#include <vector>

#include "board/base/solitaire_board_component.h"
#include "board/cards/board_state.h"
#include "board/model/board_component_interfaces.h"
#include "board/rules/card_rules.h"

namespace Quenfold::BoardV2 {

// Keeps the board's piles and rules. As a validator it completes player payloads (where a tapped
// card goes, where a dragged run is dropped, what a deck reset moves, the positions in both
// piles) and refuses what the rules forbid; DoMove is the only code that changes the piles.
class BoardController : public SolitaireBoardComponent, public IMoveValidator {
 public:
  static constexpr int foundationCount = 4;
  static constexpr int tableauCount = 7;

  explicit BoardController(SolitaireBoardModel* board);
  ~BoardController() override;

  bool ValidateMove(MovePayload& payload) override;
  // Where tapped cards go: from the draw pile the discard pile; otherwise the first foundation
  // (board order) and then the first tableau pile (left to right) that takes them.
  bool FindPosition(const CardList& tappedCards, const Pile& fromPile, PilePtr& destination) const;
  // Applies an accepted payload to the piles.
  void DoMove(MovePayload& payload);
  // Clears the board state and drops it.
  void CustomRelease() override;

  // Set by the round driver before the deal.
  std::unique_ptr<ICardRules> cardRules;
  std::unique_ptr<BoardState> boardState;

 protected:
  BoardController(SolitaireBoardModel* board, std::unique_ptr<BoardState> state);

 private:
  bool ValidateHint(MovePayload& payload);
  bool ValidateCardTap(MovePayload& payload);
  bool ValidatePileToPile(MovePayload& payload);
  bool ValidateDeckReset(MovePayload& payload);
  bool ValidateDragStart(MovePayload& payload);
  bool ValidateDragEnd(MovePayload& payload);
  bool ValidateFaceChange(MovePayload& payload);
  // The pile of the payload's first card, as source and destination, the run from a tableau
  // pile, and both indices at the card; false when the card lies on no pile.
  bool TakeFromCardsPile(MovePayload& payload);
  void MoveCards(MovePayload& payload, bool atIndex);
};

class DashboardEventsBoardController : public BoardController {
 public:
  explicit DashboardEventsBoardController(SolitaireBoardModel* board);
};

class BasementBoardController : public BoardController {
 public:
  explicit BasementBoardController(SolitaireBoardModel* board);
};

}  // namespace Quenfold::BoardV2
