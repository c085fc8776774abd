#pragma once

#include <vector>

namespace Quenfold {
class CardPileModel;
class IEventBus;
}  // namespace Quenfold

namespace Quenfold::RAVazuruzud {

// Deals the shuffled deck of a classic board through the board's own move requests.
class IDeckDealer {
 public:
  virtual ~IDeckDealer() = default;
  virtual void DealCards(CardPileModel* finalUsableDeck, const std::vector<CardPileModel*>& pilesList,
                         CardPileModel* initialPile, IEventBus& eventBus) = 0;
};

}  // namespace Quenfold::RAVazuruzud
