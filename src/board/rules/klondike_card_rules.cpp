#include "board/rules/klondike_card_rules.h"

#include <algorithm>
#include <cstddef>

#include "board/cards/pile.h"
#include "board/cards/playing_card.h"
#include "core/util/exceptions.h"

namespace Quenfold::BoardV2 {

namespace {

bool IsTopCard(const Card& card, const Pile& pile) {
  return !pile.cards.empty() && pile.cards.back()->Matches(&card);
}

// The plain rule of who may be picked up, with or without one-way foundations.
bool CanMoveCardFrom(const Card& card, const Pile& fromPile, bool oneWayFoundations) {
  if (!fromPile.HasCard(&card)) return false;
  switch (fromPile.type) {
    case Pile::Type::Foundation:
      if (oneWayFoundations) return false;
      [[fallthrough]];
    case Pile::Type::DeckDiscard:
      if (!IsTopCard(card, fromPile)) return false;
      break;
    case Pile::Type::DeckDraw:
      // A tap on the draw pile's top card draws it, whatever it shows.
      return IsTopCard(card, fromPile);
    default:
      break;
  }
  return card.face == Card::Face::Up && card.interactable;
}

// The plain rules for a run led by a playing card onto a pile that is empty (`top` none) or
// topped by a playing card.
bool CanAddPlayingRun(std::size_t count, const PlayingCard& first, const Pile& fromPile, const Pile& toPile,
                      const PlayingCard* top) {
  switch (toPile.type) {
    case Pile::Type::DeckDiscard:
      return count == 1 && fromPile.type == Pile::Type::DeckDraw;
    case Pile::Type::Foundation:
      if (count != 1 || first.suit != static_cast<const Pile::Foundation&>(toPile).suit) return false;
      if (!top) return first.value == PlayingCard::Value::Ace;
      return static_cast<int>(first.value) == static_cast<int>(top->value) + 1;
    default:
      if (first.face == Card::Face::Down) return false;
      if (!top) return first.value == PlayingCard::Value::King;
      return static_cast<int>(top->value) == static_cast<int>(first.value) + 1 &&
             KlondikeCardRules::IsAlternatingSuit(first.suit, top->suit);
  }
}

}  // namespace

bool KlondikeCardRules::IsAlternatingSuit(PlayingCard::Suit a, PlayingCard::Suit b) {
  return PlayingCard::IsRed(a) != PlayingCard::IsRed(b);
}

bool KlondikeCardRules::CanMoveCard(const Card& card, const Pile& fromPile) const {
  return CanMoveCardFrom(card, fromPile, false);
}

bool KlondikeCardRulesOneWayFoundations::CanMoveCard(const Card& card, const Pile& fromPile) const {
  return CanMoveCardFrom(card, fromPile, true);
}

bool KlondikeCardRules::CanPlaceCardOverCard(const Card& cardToPlace, const Card& cardToPlaceOver) const {
  const PlayingCard* placed = PlayingCard::Of(cardToPlace);
  const PlayingCard* below = PlayingCard::Of(cardToPlaceOver);
  if (!placed || !below) return false;
  return static_cast<int>(below->value) == static_cast<int>(placed->value) + 1 &&
         IsAlternatingSuit(placed->suit, below->suit);
}

bool KlondikeCardRules::CanPlaceCardOverCardInFoundation(const Card& cardToPlace,
                                                         const Card& cardToPlaceOver) const {
  const PlayingCard* placed = PlayingCard::Of(cardToPlace);
  const PlayingCard* top = PlayingCard::Of(cardToPlaceOver);
  return placed && top && static_cast<int>(placed->value) == static_cast<int>(top->value) + 1;
}

bool KlondikeCardRules::CanAddRun(std::span<const CardPtr> cards, const Pile& fromPile, const Pile& toPile) const {
  if (cards.empty()) return false;
  const Card& first = *cards.front();
  switch (toPile.type) {
    case Pile::Type::DeckDiscard:
      return cards.size() == 1 && fromPile.type == Pile::Type::DeckDraw;
    case Pile::Type::Foundation: {
      if (cards.size() != 1) return false;
      const PlayingCard* card = PlayingCard::Of(first);
      if (!card || card->suit != static_cast<const Pile::Foundation&>(toPile).suit) return false;
      if (toPile.cards.empty()) return card->value == PlayingCard::Value::Ace;
      return CanPlaceCardOverCardInFoundation(*card, *toPile.cards.back());
    }
    default: {
      if (first.face == Card::Face::Down) return false;
      if (toPile.cards.empty()) {
        const PlayingCard* card = PlayingCard::Of(first);
        return card && card->value == PlayingCard::Value::King;
      }
      return CanPlaceCardOverCard(first, *toPile.cards.back());
    }
  }
}

bool DashboardEventsKlondikeCardRules::AreLightCards(std::span<const CardPtr> cards) {
  return std::all_of(cards.begin(), cards.end(), [](const CardPtr& c) { return c->AsLightCard() != nullptr; });
}

bool DashboardEventsKlondikeCardRules::AreTreasureHuntCards(std::span<const CardPtr> cards) {
  return std::all_of(cards.begin(), cards.end(), [](const CardPtr& c) { return c->AsTreasureHuntCard() != nullptr; });
}

bool DashboardEventsKlondikeCardRules::CanMoveCard(const Card& card, const Pile& fromPile) const {
  return CanMoveCardFrom(card, fromPile, oneWayFoundationsEnabled);
}

bool DashboardEventsKlondikeCardRules::CanPlaceCardOverCard(const Card& cardToPlace,
                                                            const Card& cardToPlaceOver) const {
  if (PlayingCard::Of(cardToPlace) && PlayingCard::Of(cardToPlaceOver)) {
    return KlondikeCardRules::CanPlaceCardOverCard(cardToPlace, cardToPlaceOver);
  }
  if (PlayingCard::Of(cardToPlace) && (cardToPlaceOver.AsLightCard() || cardToPlaceOver.AsTreasureHuntCard())) {
    return false;
  }
  return true;
}

bool DashboardEventsKlondikeCardRules::CanAddRun(std::span<const CardPtr> cards, const Pile& fromPile,
                                                 const Pile& toPile) const {
  if (cards.empty()) return false;
  // A playing card onto an empty pile or a playing card, as nearly every ask of hints and
  // auto-win is: the plain rules, without the looks for event cards and the calls back.
  if (const PlayingCard* first = PlayingCard::Of(*cards.front())) {
    const PlayingCard* top = toPile.cards.empty() ? nullptr : PlayingCard::Of(*toPile.cards.back());
    if (top || toPile.cards.empty()) return CanAddPlayingRun(cards.size(), *first, fromPile, toPile, top);
  }
  return CanAddRunWithEventCards(cards, fromPile, toPile);
}

// Kept out of CanAddRun, so that the common case above costs no more than its own checks.
[[gnu::noinline]] bool DashboardEventsKlondikeCardRules::CanAddRunWithEventCards(std::span<const CardPtr> cards,
                                                                                 const Pile& fromPile,
                                                                                 const Pile& toPile) const {
  // An event card moves only between its own deck and a tableau pile, one at a time.
  auto betweenDeckAndTableau = [&](Pile::Type deck) {
    return (fromPile.type == deck && toPile.type == Pile::Type::Tableau) ||
           (fromPile.type == Pile::Type::Tableau && toPile.type == deck);
  };
  // A run led by a playing card is neither all light cards nor all treasure-hunt cards.
  const bool playingFirst = PlayingCard::Of(*cards.front()) != nullptr;
  if (!playingFirst && AreLightCards(cards)) {
    if (cards.size() > 1) throw Exception("Cannot move more than 1 LightCards at once!");
    return betweenDeckAndTableau(Pile::Type::LightDeck);
  }
  if (!playingFirst && AreTreasureHuntCards(cards)) {
    if (cards.size() > 1) throw Exception("Cannot move more than 1 TreasureHuntCard at once!");
    return betweenDeckAndTableau(Pile::Type::TreasureHuntDeck);
  }
  // A playing card is neither kind, which costs one look instead of two.
  auto isEventCard = [](const Card& c) { return !PlayingCard::Of(c) && (c.AsLightCard() || c.AsTreasureHuntCard()); };
  // An event card on top: the pile holds one, no need to look further down.
  if (!toPile.cards.empty() && isEventCard(*toPile.cards.back())) {
    // Consumed event cards are stepped over; a pile of only consumed ones counts as empty.
    for (auto it = toPile.cards.rbegin(); it != toPile.cards.rend(); ++it) {
      if ((*it)->IsValid()) return CanPlaceCardOverCard(*cards.front(), **it);
    }
    const PlayingCard* first = PlayingCard::Of(*cards.front());
    return first && first->value == PlayingCard::Value::King;
  }
  return KlondikeCardRules::CanAddRun(cards, fromPile, toPile);
}

}  // namespace Quenfold::BoardV2
