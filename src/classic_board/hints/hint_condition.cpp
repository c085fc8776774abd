/*
 * Holds the tests that decide whether a move between two given piles is worth hinting. Each one
 * picks a card from the source pile, refuses it while its view is in transit, asks the board's
 * card rules whether the target takes it, and then applies its own filter for usefulness. The
 * result is a new hint or null; no card is moved here.
 */
#include "classic_board/hints/hint_condition.h"

#include "classic_board/hint.h"
#include "classic_board/model/i_card_rules.h"
#include "classic_board/solitaire_board_model.h"

namespace Quenfold::HintPowerUp {

namespace {

using RAVazuruzud::Card;
using RAVazuruzud::CardValue;

// Dereferences both pointers unchecked: a condition may be built with a null board, but must not
// reach the rules with one.
const RAVazuruzud::ICardRules& Rules(const RAVazuruzud::SolitaireBoardModel* board) { return *board->cardRules; }

}  // namespace

std::unique_ptr<Hint> HintCondition::CardsToFoundation::Evaluate(CardPileModel* first, CardPileModel* foundation) const {
  Card* card = first->GetLastCard();
  if (card == nullptr || !card->IsInteractable() || card->hasViewInTransit) return nullptr;
  if (!Rules(board).CanAddCards(card, foundation, first)) return nullptr;
  return Hint::GetCardHint(card, first, foundation);
}

std::unique_ptr<Hint> HintCondition::UnlockCardOrEmptySpace::Evaluate(CardPileModel* first, CardPileModel* second) const {
  Card* card = first->GetFirstVisibleCard();
  if (card == nullptr || card->hasViewInTransit || second->GetFirstVisibleCard() == nullptr) return nullptr;
  if (!card->IsInteractable() || !Rules(board).CanAddCards(card, second)) return nullptr;
  const Card* below = first->GetCardBelow(card);
  // With no card below, the move empties the pile and passes. Otherwise the card below must not be
  // interactable yet: a queen on such a card passes, a queen on an interactable card or a king on
  // any card doesn't.
  if (below != nullptr && (card->Value() == CardValue::KING || below->IsInteractable())) return nullptr;
  return Hint::GetCardHint(card, first, second);
}

std::unique_ptr<Hint> HintCondition::MoveKingFromPile::Evaluate(CardPileModel* first, CardPileModel* second) const {
  Card* card = first->GetFirstVisibleCard();
  if (card == nullptr || card->hasViewInTransit || !Rules(board).CanAddCards(card, second)) return nullptr;
  const Card* below = first->GetCardBelow(card);
  // A king with nothing below is refused, as moving it would uncover no card; it has to lie on a
  // face-down one.
  if (below == nullptr || card->Value() != CardValue::KING || !below->IsFaceDown()) return nullptr;
  return Hint::GetCardHint(card, first, second);
}

std::unique_ptr<Hint> HintCondition::MoveKingFromDiscard::Evaluate(CardPileModel* discard, CardPileModel* second) const {
  Card* card = discard->GetLastCard();
  if (card == nullptr || card->hasViewInTransit || !Rules(board).CanAddCards(card, second)) return nullptr;
  if (card->Value() != CardValue::KING) return nullptr;
  return Hint::GetCardHint(card, discard, second);
}

std::unique_ptr<Hint> HintCondition::MoveCardFromDiscard::Evaluate(CardPileModel* discard, CardPileModel* second) const {
  Card* card = discard->GetLastCard();
  if (card == nullptr || card->hasViewInTransit || !Rules(board).CanAddCards(card, second)) return nullptr;
  const Card* top = second->GetLastCard();
  // Needs a face-up card to land on, so an empty pile is never a target here; kings have their own
  // condition for that.
  if (top == nullptr || !top->IsFaceUp()) return nullptr;
  return Hint::GetCardHint(card, discard, second);
}

}  // namespace Quenfold::HintPowerUp
