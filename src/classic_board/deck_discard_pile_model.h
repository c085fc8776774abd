#pragma once

#include <string>

#include "classic_board/card_pile_model.h"

namespace Quenfold {

// The discard pile: the cards drawn from the draw pile.
class DeckDiscardPileModel : public CardPileModel {
 public:
  DeckDiscardPileModel() : CardPileModel(CardPileType::Deck_Discard) {}

  std::string ToString() const override { return "Deck Discard Pile Model  has " + std::to_string(cards.size()) + " cards "; }
  void AddCard(Card* card) override { CardPileModel::AddCard(card); }
  void AddCards(const CardList& toAdd) override { CardPileModel::AddCards(toAdd); }
};

}  // namespace Quenfold
