#pragma once

#include "classic_board/card_pile_model.h"

namespace Quenfold {

namespace RAVazuruzud {
class SolitaireBoardModel;
}

// Where a tapped card goes.
class PileViewFinder {
 public:
  // The discard pile for a draw; else the first foundation that takes the card (only a top card
  // goes there), else the first tableau pile that takes it with the cards above it; else none.
  static CardPileModel* GetPileSolutionForCardView(const RAVazuruzud::SolitaireBoardModel& board,
                                                   const CardPileModel* sourcePile, const RAVazuruzud::Card* card);
};

}  // namespace Quenfold
