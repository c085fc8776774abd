/*
 * Walks once through the initial order, with indexToDeal marking the next undealt card. With 52
 * cards and seven tableaus, they take 1 + 2 + ... + 7 = 28 and the final pile gets 24.
 */
#include "classic_board/model/deck_dealer.h"

#include <algorithm>

#include "board/model/board_channel_classic.h"
#include "classic_board/card_pile_model.h"
#include "core/bus/event_bus.h"

namespace Quenfold::RAVazuruzud {

void DeckDealer::DealCards(CardPileModel* finalDeck, const std::vector<CardPileModel*>& piles, CardPileModel* initialPile,
                           IEventBus& bus) {
  finalUsableDeck = finalDeck;
  pilesList = piles;
  initialDeckPile = initialPile;
  eventBus = &bus;
  // A copy, since listeners to the moves published below may change the initial pile while the
  // order is still being read.
  initialDeckCards = initialPile->cards;
  indexToDeal = 0;
  const auto total = static_cast<std::int32_t>(initialDeckCards.size());
  auto send = [&](std::int32_t count, CardPileModel* to) {
    // A short deck is dealt as far as it goes: 5 wanted with 2 left sends 2, and with none left no
    // move is published.
    count = std::min(count, total - indexToDeal);
    if (count <= 0) return;
    const auto first = initialDeckCards.begin() + indexToDeal;
    std::vector<Card*> cards(first, first + count);
    bus.Publish(BoardChannel::MoveCardsFromPileToPile(cards, initialDeckPile, to, BoardChannel::MoveCardSource::DEALER,
                                                      false, false, false));
    indexToDeal += count;
  };
  for (std::size_t i = 0; i < pilesList.size(); ++i) send(static_cast<std::int32_t>(i) + 1, pilesList[i]);
  send(total - indexToDeal, finalUsableDeck);
}

}  // namespace Quenfold::RAVazuruzud
