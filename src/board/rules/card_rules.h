#pragma once

#include "board/cards/card.h"

namespace Quenfold::BoardV2 {

class Pile;

// The placement rules of a board, asked by the controller, hints, magic, the magnet and auto-win.
class ICardRules {
 public:
  virtual ~ICardRules() = default;
  // May this run, lowest card first, be put on this pile? The first card lands on the top.
  virtual bool CanAddCards(const CardList& cards, const Pile& fromPile, const Pile& toPile) const = 0;
  // May the player take this card (and, on a tableau pile, the cards over it) from this pile?
  virtual bool CanMoveCard(const Card& card, const Pile& fromPile) const = 0;
};

// May this one card be put on this pile? The rules take a run; hints and auto-win ask about one
// card at a time, so one list is reused.
inline bool CanAddCard(const ICardRules& rules, const CardPtr& card, const Pile& fromPile, const Pile& toPile) {
  thread_local CardList oneCard;
  oneCard.assign(1, card);
  const bool accepted = rules.CanAddCards(oneCard, fromPile, toPile);
  oneCard.clear();
  return accepted;
}

}  // namespace Quenfold::BoardV2
