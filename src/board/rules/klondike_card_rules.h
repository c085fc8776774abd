#pragma once

#include "board/cards/playing_card.h"
#include "board/rules/card_rules.h"

namespace Quenfold::BoardV2 {

// Klondike: build down in alternating colours on the tableau, up by suit from the Ace on the
// foundations; an empty tableau pile takes a King; the discard pile takes the draw pile's top.
class KlondikeCardRules : public ICardRules {
 public:
  bool CanAddRun(std::span<const CardPtr> cards, const Pile& fromPile, const Pile& toPile) const override;
  bool CanMoveCard(const Card& card, const Pile& fromPile) const override;
  // The tableau building rule between two cards.
  virtual bool CanPlaceCardOverCard(const Card& cardToPlace, const Card& cardToPlaceOver) const;

  // The foundation building rule: one value higher than the top card.
  bool CanPlaceCardOverCardInFoundation(const Card& cardToPlace, const Card& cardToPlaceOver) const;
  // One suit red (Diamond, Heart), the other black (Spade, Club).
  static bool IsAlternatingSuit(PlayingCard::Suit a, PlayingCard::Suit b);
};

// The same, except that no card ever leaves a foundation.
class KlondikeCardRulesOneWayFoundations : public KlondikeCardRules {
 public:
  bool CanMoveCard(const Card& card, const Pile& fromPile) const override;
};

// The rules of boards that also carry light cards and treasure-hunt cards: event cards move
// only between their deck and the tableau, a playing card never lands on a live event card,
// and consumed event cards are transparent.
class DashboardEventsKlondikeCardRules : public KlondikeCardRules {
 public:
  explicit DashboardEventsKlondikeCardRules(bool oneWayFoundations) : oneWayFoundationsEnabled(oneWayFoundations) {}

  bool CanAddRun(std::span<const CardPtr> cards, const Pile& fromPile, const Pile& toPile) const override;
  bool CanMoveCard(const Card& card, const Pile& fromPile) const override;
  bool CanPlaceCardOverCard(const Card& cardToPlace, const Card& cardToPlaceOver) const override;

  static bool AreLightCards(std::span<const CardPtr> cards);
  static bool AreTreasureHuntCards(std::span<const CardPtr> cards);

  bool oneWayFoundationsEnabled;

 private:
  // CanAddRun of a run or pile that holds an event card (or a card of no known kind).
  bool CanAddRunWithEventCards(std::span<const CardPtr> cards, const Pile& fromPile, const Pile& toPile) const;
};

}  // namespace Quenfold::BoardV2
