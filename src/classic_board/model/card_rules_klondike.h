#pragma once

#include <memory>
#include <vector>

#include "classic_board/card_enums.h"
#include "classic_board/model/i_card_rules.h"
#include "core/base/qf_model.h"

namespace Quenfold::RAVazuruzud {



// Klondike with single-card draws: a tableau takes a card one lower of the other colour (an empty
// one only a King), a foundation its suit from the Ace up, the discard pile only the draw pile's top
// card; several cards move together only onto a tableau.
class CardRulesKlondike : public QFModel, public ICardRules {
 public:
  explicit CardRulesKlondike(bool moveCardsFromFoundation) : moveCardsFromFoundation(moveCardsFromFoundation) {}

  bool CanAddCards(const Card* card, const CardPileModel* toPileModel) const override;
  bool CanAddCards(const Card* card, const CardPileModel* toPileModel,
                   const CardPileModel* fromPileModel) const override;
  bool CanAddCards(const std::vector<Card*>& toAddCards, const CardPileModel* toPileModel,
                   const CardPileModel* fromPileModel) const override;
  std::unique_ptr<CardHint> GetCardHintForCard(const Card* card, const CardPileModel* fromPileModel) const override;
  bool CardCanBeMovedFrom(const Card* card, const CardPileModel* fromPileModel) const override;
  bool MoveShouldResetHistory(const BoardChannel::MoveCardsFromPileToPile& moveEvent) const override;
  void UpdateCardsInteractableProperty(CardPileModel* pile, BoardChannel::MoveCardSource moveSource) override;

  virtual bool CanAddCardToPile(const Card* toAdd, const CardPileModel* toPileModel) const;
  virtual bool CanAddCard(const Card* toAdd, const CardPileModel* toPileModel, const CardPileModel* fromPileModel) const;
  virtual bool CanAddCardToFoundation(const Card* toAdd, const CardPileModel* toPileModel) const;
  virtual bool CheckSuitOnPile(CardSuit suit1, CardSuit suit2) const;
  virtual bool CanCardsStack(const Card* topCard, const Card* bottomNewCard) const;
  virtual bool AreBlockedCards(const std::vector<Card*>& cards) const;

  // Whether cards may leave the foundations.
  bool moveCardsFromFoundation;
};

}  // namespace Quenfold::RAVazuruzud
