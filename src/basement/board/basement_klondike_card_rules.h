#pragma once

#include <span>

#include "board/rules/klondike_card_rules.h"

namespace Quenfold {

// The rules of a board whose only event cards are light cards: a light card moves alone, between
// the light deck and the tableau; no playing card lands on a live light card, and consumed ones are
// stepped over. The Orlun board plays the events rules, which decide the same for light cards.
class BasementKlondikeCardRules : public BoardV2::KlondikeCardRules {
 public:
  bool CanAddRun(std::span<const BoardV2::CardPtr> cards, const BoardV2::Pile& fromPile,
                 const BoardV2::Pile& toPile) const override;
  bool CanPlaceCardOverCard(const BoardV2::Card& cardToPlace, const BoardV2::Card& cardToPlaceOver) const override;
};

// The same, except that no card ever leaves a foundation.
class BasementKlondikeCardRulesOneWayFoundations : public BasementKlondikeCardRules {
 public:
  bool CanMoveCard(const BoardV2::Card& card, const BoardV2::Pile& fromPile) const override;
};

}  // namespace Quenfold
