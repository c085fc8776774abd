#pragma once

#include "classic_board/hint_type.h"

namespace Quenfold {
class CardPileModel;
namespace RAVazuruzud {
class Card;
}
}  // namespace Quenfold

namespace Quenfold::HintPowerUp {

// Stand-in: a classic hint as the hint strategy proposes it; the classic hint power-up grows it.
class Hint {
 public:
  virtual ~Hint() = default;
  HintType type = HintType::CardMove;
  RAVazuruzud::Card* cardToMove = nullptr;
  CardPileModel* destinationPile = nullptr;
};

}  // namespace Quenfold::HintPowerUp
