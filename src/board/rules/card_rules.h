#pragma once

#include <span>

#include "board/cards/card.h"

namespace Quenfold::BoardV2 {

class Pile;

// The placement rules of a board, asked by the controller, hints, magic, the magnet and auto-win.
class ICardRules {
 public:
  virtual ~ICardRules() = default;
  // May this run, lowest card first, be put on this pile? The first card lands on the top.
  bool CanAddCards(const CardList& cards, const Pile& fromPile, const Pile& toPile) const {
    return CanAddRun(cards, fromPile, toPile);
  }
  // The same for a run held anywhere: one card asks without a list of its own.
  virtual bool CanAddRun(std::span<const CardPtr> cards, const Pile& fromPile, const Pile& toPile) const = 0;
  // May the player take this card (and, on a tableau pile, the cards over it) from this pile?
  virtual bool CanMoveCard(const Card& card, const Pile& fromPile) const = 0;
};

// May this one card be put on this pile? Hints and auto-win ask about one card at a time.
inline bool CanAddCard(const ICardRules& rules, const CardPtr& card, const Pile& fromPile, const Pile& toPile) {
  return rules.CanAddRun(std::span<const CardPtr>(&card, 1), fromPile, toPile);
}

}  // namespace Quenfold::BoardV2
