/*
 * Deals a fixed layout that does not depend on the order of the initial pile. BuildCache looks the
 * cards up by suit and value, and the dealing methods then take them from that cache, so it must
 * be filled first. Each card travels as its own DEALER move through Send.
 */
#include "classic_board/model/deck_dealer_test_tableau.h"

#include <array>
#include <string>

#include "board/model/board_channel_classic.h"
#include "classic_board/card.h"
#include "classic_board/card_debug.h"
#include "classic_board/card_pile_model.h"
#include "core/bus/event_bus.h"
#include "core/util/logger.h"

namespace Quenfold::RAVazuruzud {

namespace {

constexpr std::array<CardSuit, 4> kSuits = {CardSuit::SPADE, CardSuit::DIAMOND, CardSuit::HEART, CardSuit::CLUB};

CardValue ValueAt(int index) { return static_cast<CardValue>(index); }

}  // namespace

void DeckDealerTestTableau::DealCards(CardPileModel* finalUsableDeck, const std::vector<CardPileModel*>& piles,
                                      CardPileModel* initialPile, IEventBus& bus) {
  Log("DeckDealerTableau", "DealCards ");
  finalDeckPile = finalUsableDeck;
  pilesList = piles;
  initialDeckPile = initialPile;
  eventBus = &bus;
  indexToDeal = 0;
  BuildCache();
  DealCardsToPilesForMagic();
}

void DeckDealerTestTableau::BuildCache() {
  cache.clear();
  for (CardSuit suit : kSuits) {
    for (int v = 0; v <= static_cast<int>(CardValue::KING); ++v) {
      Card* card = initialDeckPile ? initialDeckPile->SearchCard(suit, ValueAt(v)) : nullptr;
      // A card the pile lacks is left out of the layout.
      if (card == nullptr) {
        Logger::Error(std::string("DeckDealerTestTableau: the initial pile has no ") + CardDebug::CardValueText(ValueAt(v)) +
                      CardDebug::CardSuitText(suit));
      }
      // Stored even when null, so a later lookup finds an entry that Send refuses.
      cache[suit][ValueAt(v)] = card;
    }
  }
}

// The result tells the caller whether the card exists and was sent; callers turn a card over only
// on true, which also guards against a null pointer.
bool DeckDealerTestTableau::Send(Card* card, CardPileModel* to) {
  // An incomplete deck leaves the missing cards out rather than moving nothing.
  if (card == nullptr || to == nullptr || eventBus == nullptr) return false;
  eventBus->Publish(BoardChannel::MoveCardsFromPileToPile({card}, initialDeckPile, to,
                                                          BoardChannel::MoveCardSource::DEALER, false, false, false));
  return true;
}

void DeckDealerTestTableau::DealCardsToPilesForMagic() {
  for (CardSuit suit : {CardSuit::SPADE, CardSuit::DIAMOND}) {
    // The suit's enum value serves as the tableau index, so the order of CardSuit shapes the
    // layout. Three and Two go down first and the Ace last, leaving the Ace on top, face up.
    CardPileModel* pile = Tableau(static_cast<std::size_t>(suit));
    for (CardValue value : {CardValue::THREE, CardValue::TWO}) {
      if (Card* card = cache[suit][value]; Send(card, pile)) card->TurnFaceDown();
    }
    if (Card* ace = cache[suit][CardValue::ACE]; Send(ace, pile)) ace->TurnFaceUp(false);
  }
  if (Card* card = cache[CardSuit::HEART][CardValue::THREE]; Send(card, Tableau(2))) card->TurnFaceUp(false);
  if (Card* card = cache[CardSuit::CLUB][CardValue::THREE]; Send(card, Tableau(3))) card->TurnFaceUp(false);

  // Must name exactly the cards sent above: one left out would be sent twice, one too many would
  // never be dealt. With a full deck it covers 8 cards, so the loop below sends 4 Kings to the
  // fifth tableau and 40 cards to the final pile.
  auto dealtAbove = [](CardSuit suit, CardValue value) {
    const bool low = value == CardValue::ACE || value == CardValue::TWO || value == CardValue::THREE;
    if (suit == CardSuit::SPADE || suit == CardSuit::DIAMOND) return low;
    return value == CardValue::THREE;
  };
  for (CardSuit suit : kSuits) {
    for (int v = 0; v <= static_cast<int>(CardValue::KING); ++v) {
      if (dealtAbove(suit, ValueAt(v))) continue;
      Send(cache[suit][ValueAt(v)], ValueAt(v) == CardValue::KING ? Tableau(4) : finalDeckPile);
    }
  }
}

// Another layout from the same cache: each suit's King down to Nine lie face up on the tableau its
// enum value selects, and the lower cards go to the final pile. indexToDeal advances for missing
// cards too, so it counts cache entries visited rather than cards sent.
void DeckDealerTestTableau::DealCardsToPiles() {
  for (CardSuit suit : kSuits) {
    for (int v = static_cast<int>(CardValue::KING); v >= 0; --v) {
      Card* card = cache[suit][ValueAt(v)];
      if (ValueAt(v) >= CardValue::NINE) {
        if (Send(card, Tableau(static_cast<std::size_t>(suit)))) card->TurnFaceUp(false);
      } else {
        Send(card, finalDeckPile);
      }
      ++indexToDeal;
    }
  }
}

}  // namespace Quenfold::RAVazuruzud
