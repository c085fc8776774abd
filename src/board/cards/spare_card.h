#pragma once

#include <typeinfo>

#include "board/cards/card.h"

namespace Quenfold::BoardV2 {

// Puts `card`'s state into `spare`: the spare card is reused when it is of the same class, else
// it becomes a clone. Copies of a board or a pile taken again and again make no cards once warm.
inline void AssignOrClone(CardPtr& spare, const Card& card) {
  if (const Card* have = spare.get(); have != nullptr && typeid(*have) == typeid(card)) {
    spare->AssignFrom(card);
  } else {
    spare = card.Clone();
  }
}

}  // namespace Quenfold::BoardV2
