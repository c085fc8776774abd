#pragma once

#include <vector>

#include "board/model/multiple_solitaire_boards_component.h"

namespace Quenfold {

namespace BoardV2 {

class Card;

// Shared by the boards of a head-to-head round: has another board already sent a card like this one?
class BonusManagerBoardV2 : public BoardV2::MultipleSolitaireBoardsComponent {
 public:
  using MultipleSolitaireBoardsComponent::MultipleSolitaireBoardsComponent;

  // The watched boards in order, `playerBoard` skipped; true at the first that sent the card.
  bool HasOpponentScoredFirst(const BoardV2::Card* card, const BoardV2::SolitaireBoardModel* playerBoard) const;

  void CustomRelease() override {}
};

}  // namespace BoardV2

}  // namespace Quenfold
