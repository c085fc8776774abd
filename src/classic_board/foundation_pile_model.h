/*
 * Gives a card pile a suit, which starts as SPADE and can be replaced at any time through the
 * setter.
 */
#pragma once

#include <string>

#include "classic_board/card_pile_model.h"

namespace Quenfold {

// A foundation of one suit.
class FoundationPileModel : public CardPileModel {
 public:
  FoundationPileModel() : CardPileModel(CardPileType::Foundation) {}

  std::string ToString() const override {
    return std::string("Foundation Pile Model  SuitType is ") + RAVazuruzud::CardSuitName(_suitType) + " has " +
           std::to_string(cards.size()) + " cards ";
  }
  RAVazuruzud::CardSuit SuitType() const { return _suitType; }
  // Sets the suit alone; cards already in the pile are neither checked nor moved.
  void SuitType(RAVazuruzud::CardSuit suit) { _suitType = suit; }

  RAVazuruzud::CardSuit _suitType = RAVazuruzud::CardSuit::SPADE;
};

}  // namespace Quenfold
