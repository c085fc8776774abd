/*
 * Decides which card runs may move on a board that mixes playing cards with light cards. Runs made
 * of light cards and piles topped by a light card are settled here, and the remaining cases go to
 * the Klondike base rules. The pair check makes the same split and is also what judges a run once
 * the consumed cards on top of a pile are skipped.
 */
#include "basement/board/basement_klondike_card_rules.h"

#include "board/cards/pile.h"
#include "board/cards/playing_card.h"
#include "core/util/exceptions.h"

namespace Quenfold {

namespace {

using BoardV2::Card;
using BoardV2::CardPtr;
using BoardV2::Pile;
using BoardV2::PlayingCard;

// An empty span would pass, so CanAddRun rejects empty runs first. A null card fails the test.
bool AllLightCards(std::span<const CardPtr> cards) {
  for (const CardPtr& card : cards) {
    if (!card || !card->AsLightCard()) return false;
  }
  return true;
}

}  // namespace

bool BasementKlondikeCardRules::CanAddRun(std::span<const CardPtr> cards, const Pile& fromPile, const Pile& toPile) const {
  if (cards.empty()) return false;
  if (AllLightCards(cards)) {
    if (cards.size() > 1) throw Exception("Cannot move more than 1 LightCards at once!");
    return (fromPile.type == Pile::Type::LightDeck && toPile.type == Pile::Type::Tableau) ||
           (fromPile.type == Pile::Type::Tableau && toPile.type == Pile::Type::LightDeck);
  }
  if (!toPile.cards.empty() && toPile.cards.back()->AsLightCard()) {
    // Walks from the top down to the first valid card. With a red 9 under a consumed light card, a
    // black 8 is judged against the 9; a live light card on top refuses it.
    for (auto it = toPile.cards.rbegin(); it != toPile.cards.rend(); ++it) {
      if ((*it)->IsValid()) return CanPlaceCardOverCard(*cards.front(), **it);
    }
    // Only consumed light cards: the pile counts as empty.
    const PlayingCard* first = PlayingCard::Of(*cards.front());
    return first != nullptr && first->value == PlayingCard::Value::King;
  }
  return KlondikeCardRules::CanAddRun(cards, fromPile, toPile);
}

bool BasementKlondikeCardRules::CanPlaceCardOverCard(const Card& cardToPlace, const Card& cardToPlaceOver) const {
  // Two playing cards follow Klondike and a playing card on a light card is refused. A placed card
  // that is not a playing card passes, as its pile types are checked in CanAddRun.
  const bool placedPlays = PlayingCard::Of(cardToPlace) != nullptr;
  if (placedPlays && PlayingCard::Of(cardToPlaceOver)) return KlondikeCardRules::CanPlaceCardOverCard(cardToPlace, cardToPlaceOver);
  return !(placedPlays && cardToPlaceOver.AsLightCard());
}

// Only the leaving rule is borrowed from the one-way rules; placement stays with the basement
// rules this class inherits.
bool BasementKlondikeCardRulesOneWayFoundations::CanMoveCard(const Card& card, const Pile& fromPile) const {
  return BoardV2::KlondikeCardRulesOneWayFoundations().CanMoveCard(card, fromPile);
}

}  // namespace Quenfold
