/*
 * Builds move payloads and hands them to the board's ProcessMovePayload, so automatic moves take
 * the board's own processing path. Payloads come from the pool or the TurnFaceDown factory and are
 * marked for release after processing, so they must not be used once processed.
 */
#include "board/player_helper/player_helper_controller.h"

#include "board/cards/board_state.h"
#include "board/hints/hint.h"
#include "board/model/board_controller.h"
#include "board/model/solitaire_board_model.h"

namespace Quenfold::BoardV2 {
namespace {

MovePayload* Pooled(MovePayload::Type type, MovePayload::Source source) {
  MovePayload* payload = MovePayload::ObjectPool::Get<MovePayload>();
  payload->moveCardType = type;
  payload->moveCardSource = source;
  payload->releaseAfterProcessing = true;
  return payload;
}

}  // namespace

void PlayerHelperController::DoMove(Hint::Hint* hint, MovePayload::Source source) {
  MovePayload* payload = Pooled(hint->moveCardType, source);
  payload->cards.assign(hint->cards.begin(), hint->cards.end());
  payload->source = hint->source;
  payload->destination = hint->destination;
  // The hint may be recycled from here on, so everything needed from it was copied into the
  // payload first.
  hint->FinishedProcessing();
  myBoard->ProcessMovePayload(*payload);
}

bool PlayerHelperController::UseMagic() {
  return myBoard->ProcessMovePayload(*Pooled(MovePayload::Type::Magic, MovePayload::Source::PlayerHelper));
}

void PlayerHelperController::ResetDeck(MovePayload::Source source, MovePayload::Type type) {
  BoardState& state = *myBoard->boardController->boardState;
  PilePtr discard = state.GetPile(Pile::Type::DeckDiscard, 0);
  PilePtr draw = state.GetPile(Pile::Type::DeckDraw, 0);
  // Iterates over a copy, so the loop does not depend on what processing does to the pile's own
  // list.
  CardList bottomFirst = discard->cards;
  for (const CardPtr& card : bottomFirst) {
    MovePayload* turn = MovePayload::TurnFaceDown(card, discard);
    turn->moveCardSource = source;
    turn->releaseAfterProcessing = true;
    myBoard->ProcessMovePayload(*turn);
  }
  MovePayload* move = Pooled(type, source);
  // Reversing restores the draw order: a discard pile of A, B, C with C on top is appended as C,
  // B, A, which leaves A last and so drawn first.
  move->cards.assign(discard->cards.rbegin(), discard->cards.rend());
  move->source = discard;
  move->destination = draw;
  move->sourceCardIndex = 0;
  move->destinationCardIndex = draw->Count();
  myBoard->ProcessMovePayload(*move);
}

void PlayerHelperController::DoPuzzleMove(const CardPtr& card, const PilePtr& source, const PilePtr& destination,
                                          int destinationIndex) {
  MovePayload* turn = MovePayload::TurnFaceDown(card, source);
  turn->moveCardSource = MovePayload::Source::PlayerHelper;
  turn->releaseAfterProcessing = true;
  // The card is turned while it still lies in the source pile; the move then looks up its index
  // there.
  myBoard->ProcessMovePayload(*turn);
  MovePayload* move = Pooled(MovePayload::Type::PileToPile, MovePayload::Source::PlayerHelper);
  move->cards.assign(1, card);
  move->source = source;
  move->destination = destination;
  move->sourceCardIndex = source->GetCardIndex(card.get());
  move->destinationCardIndex = destinationIndex;
  myBoard->ProcessMovePayload(*move);
}

}  // namespace Quenfold::BoardV2
