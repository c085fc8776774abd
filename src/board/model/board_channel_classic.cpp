/*
 * Finds the pile a move really started from and builds the text form of the classic board's move
 * messages.
 */
#include "board/model/board_channel_classic.h"

#include <fmt/format.h>

#include "classic_board/card.h"
#include "classic_board/moving_pile_model.h"

namespace Quenfold {

namespace {

// Null piles and cards print as "null", so a message with unset pointers can still be turned into
// text.
std::string Text(const CardPileModel* pile) { return pile ? pile->ToString() : std::string("null"); }
std::string Text(const RAVazuruzud::Card* card) { return card ? card->ToString() : std::string("null"); }

// Null and ordinary piles come back unchanged. A moving pile is replaced by its original pile; if
// that is null, the flag chooses between the moving pile itself and null. The cast relies on
// IsMovingPile() being true only for MovingPileModel objects.
CardPileModel* OriginOf(CardPileModel* pile, bool fallBackToMovingPile) {
  if (!pile || !pile->IsMovingPile()) return pile;
  CardPileModel* origin = static_cast<MovingPileModel*>(pile)->OriginalPile();
  return origin || !fallBackToMovingPile ? origin : pile;
}

}  // namespace

CardPileModel* BoardChannel::MoveCardsFromPileToPile::GetOriginalFrom() const { return OriginOf(fromPile, true); }

std::string BoardChannel::MoveCardsFromPileToPile::ToString() const {
  std::string text = "MoveCard ";
  for (const RAVazuruzud::Card* card : sentCards) text += Text(card) + " | ";
  return text + " from " + Text(fromPile) + " to " + Text(toPile) + " source " + MoveCardSourceName(moveCardSource);
}

// Unlike the move message, this returns null for a moving pile without an original pile, so
// callers must test the result.
CardPileModel* BoardChannel::AfterCardsReachedDestination::GetOriginalFrom() const {
  return OriginOf(pileFrom, false);
}

std::string BoardChannel::AfterCardsReachedDestination::ToString() const {
  std::string list;
  for (const RAVazuruzud::Card* card : cards) list += Text(card) + " ";
  return "Cards " + list + " from " + Text(pileFrom) + " to " + Text(pileTo) + " source " +
         MoveCardSourceName(moveCardSource);
}

// The constructors set just one of the two targets, so at least one of them prints as "null".
std::string BoardChannel::MovingPileAnimateTo::ToString() const {
  return fmt::format("[MovingPileAnimateTo: movingPileModel={0}, toNextCardInPileModel={1}, targetCardModel={2}, "
                     "animationTime={3}]",
                     Text(movingPileModel), Text(toNextCardInPileModel), Text(targetCardModel), animationTime);
}

}  // namespace Quenfold
