#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "classic_board/i_deck_dealer.h"
#include "core/base/qf_model.h"

namespace Quenfold::RAVazuruzud {

class Card;

// Tableau i receives the next i + 1 cards of the shuffled order, the final pile the rest, each as
// one immediate move of source DEALER on the board bus.
class DeckDealer : public QFModel, public IDeckDealer {
 public:
  void DealCards(CardPileModel* finalUsableDeck, const std::vector<CardPileModel*>& pilesList,
                 CardPileModel* initialPile, IEventBus& eventBus) override;
  std::string ToString() const { return "[DeckDealer]"; }

  CardPileModel* initialDeckPile = nullptr;
  CardPileModel* finalUsableDeck = nullptr;
  std::vector<CardPileModel*> pilesList;
  IEventBus* eventBus = nullptr;
  std::int32_t indexToDeal = 0;
  std::vector<Card*> initialDeckCards;
};

}  // namespace Quenfold::RAVazuruzud
