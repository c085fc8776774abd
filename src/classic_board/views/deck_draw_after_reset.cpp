/*
 * Listens for cards that have reached their pile and adds a follow-up move when the draw pile was
 * the target. A player's deck turn is followed by a draw, and an undone draw by a second undo that
 * takes back the turn. The follow-ups go out on the same board bus, so their own arrival passes
 * through this handler too; it ends early for them because they land on the discard pile.
 */
#include "classic_board/views/deck_draw_after_reset.h"

#include "board/model/board_channel_classic.h"
#include "classic_board/card.h"
#include "classic_board/card_pile_model.h"
#include "classic_board/deck_discard_pile_model.h"
#include "classic_board/solitaire_board_model.h"
#include "classic_board/views/solitaire_board_klondike_vm.h"
#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "platform/scene/scene_object.h"

namespace Quenfold {
namespace {

using Source = BoardChannel::MoveCardSource;

}  // namespace

void DeckDrawAfterReset::AttachBoard(SolitaireBoardKlondikeVM* board) {
  // Leaving the former bus first keeps a second attach from having two handlers answer the same
  // move.
  Detach();
  boardViewModel = GetSceneObject()->GetComponent<SolitaireBoardKlondikeVM>();
  if (boardViewModel == nullptr) boardViewModel = board;
  previousDeckDrawCounts = 0;
  if (board == nullptr || board->getModel() == nullptr) return;
  bus_ = board->getModel()->myBus;
  bus_->AddListener<BoardChannel::AfterCardsReachedDestination>(
      static_cast<ListenerOwner*>(this), [this](BoardChannel::AfterCardsReachedDestination& e) {
        RAVazuruzud::SolitaireBoardModel* model = boardViewModel != nullptr ? boardViewModel->getModel() : nullptr;
        if (model == nullptr) return;
        // Undos leave the count alone so that it still describes the moves being undone. Example:
        // a deck turn makes it 1 and the automatic draw 2; undoing the draw finds 2, so the turn
        // is undone as well. A single draw undone finds 1 and stops there.
        if (e.moveCardSource != Source::UNDO) {
          const bool deckMove = e.pileTo == model->pileDiscard || e.pileTo == model->pileDraw;
          previousDeckDrawCounts = deckMove ? previousDeckDrawCounts + 1 : 0;
        }
        if (e.pileTo != model->pileDraw) return;
        const bool drawHolds = !model->pileDraw->cards.empty();
        const bool discardEmpty = model->pileDiscard->cards.empty();
        if (e.moveCardSource == Source::PLAYER_INPUT) {
          // After a real deck turn the discard pile is empty and the draw pile holds cards. Other
          // player moves onto the draw pile fail this test.
          if (!drawHolds || !discardEmpty) {
            Log("no auto draw: the draw pile is empty or the discard pile holds cards");
          } else {
            RAVazuruzud::Card* top = model->pileDraw->GetLastCard();
            Log("auto draw next card after rest " + top->ToString());
            // The follow-up takes the animated or the direct message to match the board's current
            // setting.
            if (model->moveWithAnimations) {
              BoardChannel::MoveCardsFromPileToPileWithAnimation move(top, model->pileDraw, model->pileDiscard,
                                                                      Source::PLAYER_INPUT, false);
              bus_->Publish(move);
            } else {
              bus_->Publish(BoardChannel::MoveCardsFromPileToPile(top, model->pileDraw, model->pileDiscard,
                                                                  Source::PLAYER_INPUT, false, false, false));
            }
          }
        } else {
          Log("no auto draw: the move was not the player's");
        }
        if (e.moveCardSource != Source::UNDO) return;
        if (!discardEmpty || !drawHolds || previousDeckDrawCounts <= 1) {
          Log("no second undo: discard holds cards, the draw pile is empty or the last move was no deck turn");
          return;
        }
        BoardChannel::UndoActionEvent undo(false);
        bus_->Publish(undo);
      });
}

void DeckDrawAfterReset::Detach() {
  // The handler captures this object, so it must be off the bus before the object dies. Without a
  // bus nothing happens, so calling this twice does no harm.
  if (bus_) bus_->RemoveAllListeners(static_cast<ListenerOwner*>(this));
  bus_.reset();
}

void DeckDrawAfterReset::OnDestroy() { Detach(); }

}  // namespace Quenfold
