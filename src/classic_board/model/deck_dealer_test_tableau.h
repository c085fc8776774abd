#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "classic_board/card_enums.h"
#include "classic_board/i_deck_dealer.h"
#include "core/base/qf_model.h"

namespace Quenfold::RAVazuruzud {

class Card;

// Deals one fixed layout instead of the shuffled deal, for trying magic and foundation moves on a
// known board: the low spades and diamonds buried under their aces, the threes of hearts and clubs
// alone, the four kings on one pile and everything else in the draw pile.
class DeckDealerTestTableau : public QFModel, public IDeckDealer {
 public:
  void DealCards(CardPileModel* finalUsableDeck, const std::vector<CardPileModel*>& pilesList,
                 CardPileModel* initialPile, IEventBus& eventBus) override;
  std::string ToString() const { return "[DeckDealerTestTableau]"; }

  void BuildCache();
  void DealCardsToPilesForMagic();
  // Nine to king of each suit face up on the suit's pile, the rest in the draw pile; not dealt by
  // DealCards.
  void DealCardsToPiles();

  CardPileModel* initialDeckPile = nullptr;
  CardPileModel* finalDeckPile = nullptr;
  std::vector<CardPileModel*> pilesList;
  IEventBus* eventBus = nullptr;
  std::int32_t indexToDeal = 0;
  std::map<CardSuit, std::map<CardValue, Card*>> cache;

 private:
  // Moves the card to the pile as the dealer's move; false when the card or the pile is missing.
  bool Send(Card* card, CardPileModel* to);
  CardPileModel* Tableau(std::size_t index) const { return index < pilesList.size() ? pilesList[index] : nullptr; }
};

}  // namespace Quenfold::RAVazuruzud
