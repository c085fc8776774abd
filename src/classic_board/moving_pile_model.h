#pragma once

#include "classic_board/card_pile_model.h"

namespace Quenfold {

// Stand-in: the pile of dragged cards, which knows the pile they came from; the classic board grows it.
class MovingPileModel : public CardPileModel {
 public:
  bool IsMovingPile() const override { return true; }
  // None when the moving pile names no pile.
  virtual CardPileModel* OriginalPile() const = 0;
};

}  // namespace Quenfold
