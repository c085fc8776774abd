/*
 * Turns a move event into a record holding its two piles, its cards and whether the card they
 * uncovered lay face down, and hands records back newest first. The flag is worked out when the
 * record is built, because that card may be turned up once the move is over. Piles and cards are
 * held as plain pointers, so they must outlive the history.
 */
#include "classic_board/undo/undo_history.h"

#include <algorithm>

#include "classic_board/card.h"
#include "classic_board/card_pile_model.h"
#include "classic_board/moving_pile_model.h"

namespace Quenfold::UndoPowerUp {

UndoData::UndoData(const BoardChannel::MoveCardsFromPileToPileBeforeBoardAction& e)
    : originalSource(e.GetOriginalFrom()), originalDestination(e.toPile), movedCards(e.sentCards) {
  if (e.sentCards.empty() || originalSource == nullptr) return;
  const RAVazuruzud::Card* below = nullptr;
  if (e.fromPile != nullptr && e.fromPile->IsMovingPile()) {
    // The dragged cards were already lifted off: the source's top card is the one they uncover.
    below = originalSource->GetLastCard();
  } else {
    // The cards still lie in the source here, so the uncovered card is the one before the first
    // sent card. With cards 0 to 3 in the pile and 2 and 3 sent, it is card 1. If the first sent
    // card is at the bottom or not found, the flag stays false.
    const auto& cards = originalSource->cards;
    auto at = std::find(cards.begin(), cards.end(), e.sentCards.front());
    if (at != cards.end() && at != cards.begin()) below = *(at - 1);
  }
  shouldTurnLastCardDownOnDestination = below != nullptr && below->IsFaceDown();
}

UndoData::UndoData(CardPileModel* source, CardPileModel* target, std::vector<RAVazuruzud::Card*> cards)
    : originalSource(target), originalDestination(source), movedCards(std::move(cards)) {
  // The flag is read from the target's top card at the moment of recording; a null target leaves
  // it false.
  const RAVazuruzud::Card* top = target != nullptr ? target->GetLastCard() : nullptr;
  shouldTurnLastCardDownOnDestination = top != nullptr && top->IsFaceDown();
}

namespace {
std::string PileText(const CardPileModel* pile) { return pile != nullptr ? pile->ToString() : "null"; }
}  // namespace

std::string UndoData::ToString() const {
  return "Undo : from pile " + PileText(originalDestination) + "\n to pile " + PileText(originalSource) +
         "\n shouldTurnLastCardDownOnDestination " + (shouldTurnLastCardDownOnDestination ? "True" : "False");
}

std::optional<UndoData> UndoHistory::GetNextAvailableUndoMove() {
  if (history.empty()) return std::nullopt;
  // Moved out first, since pop_back destroys the element.
  UndoData newest = std::move(history.back());
  history.pop_back();
  return newest;
}

std::optional<UndoData> UndoHistory::GetNextAvailableUndoMoveWithoutRemoving() const {
  if (history.empty()) return std::nullopt;
  return history.back();
}

std::string UndoHistory::ToString() const {
  std::string text;
  for (const UndoData& data : history) {
    text += " Undo:  cards: ";
    for (const RAVazuruzud::Card* card : data.movedCards) text += card->ToString() + " ";
    text += " fromPile: " + PileText(data.originalSource) + " toPile: " + PileText(data.originalDestination);
  }
  return text;
}

}  // namespace Quenfold::UndoPowerUp
