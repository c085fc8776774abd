/*
 * Abstract rules of play: const queries decide whether cards may enter or leave a pile, and one
 * non-const call refreshes the cards of a pile after a change.
 */
#pragma once

#include <memory>
#include <vector>

#include "board/model/board_channel.h"

namespace Quenfold {
class CardPileModel;
}

namespace Quenfold::RAVazuruzud {

class Card;
class CardHint;

// What the classic board and its helpers ask of the rules of play.
class ICardRules {
 public:
  // Virtual so that deleting an implementation through an ICardRules pointer runs its own
  // destructor.
  virtual ~ICardRules() = default;
  virtual bool CanAddCards(const std::vector<Card*>& toAddCards, const CardPileModel* toPileModel,
                           const CardPileModel* fromPileModel) const = 0;
  virtual bool CanAddCards(const Card* card, const CardPileModel* toPileModel) const = 0;
  virtual bool CanAddCards(const Card* card, const CardPileModel* toPileModel,
                           const CardPileModel* fromPileModel) const = 0;
  virtual bool CardCanBeMovedFrom(const Card* card, const CardPileModel* fromPileModel) const = 0;
  virtual bool MoveShouldResetHistory(const BoardChannel::MoveCardsFromPileToPile& moveEvent) const = 0;
  virtual void UpdateCardsInteractableProperty(CardPileModel* pile, BoardChannel::MoveCardSource moveSource) = 0;
  // The caller owns the returned hint. CardHint is only declared here, so code that destroys the
  // result needs its full definition.
  virtual std::unique_ptr<CardHint> GetCardHintForCard(const Card* card, const CardPileModel* fromPileModel) const = 0;
};

}  // namespace Quenfold::RAVazuruzud
