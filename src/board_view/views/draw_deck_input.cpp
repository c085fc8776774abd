/*
 * Turns a click on the draw pile into two payloads for the board: a reset of the draw deck and, if
 * that is accepted, a tap on the pile's last card.
 */
#include "board_view/views/draw_deck_input.h"

#include "board/aids/input_blocker.h"
#include "board/cards/board_state.h"
#include "board/model/board_controller.h"
#include "board/model/move_payload.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "platform/input/pointer_event_data.h"

namespace Quenfold {

void DrawDeckInput::OnPointerClick(platform::PointerEventData&) { OnPointerClick(); }

void DrawDeckInput::OnPointerClick() {
  BoardV2::SolitaireBoardModel* board = myBoard;
  if (!board || !board->boardController || !board->boardController->boardState) return;
  if (board->managers) {
    // A board without managers or without a blocker takes the click unhindered.
    if (auto* blocker = board->managers->GetComponent<InputBlocker>();
        blocker && !blocker->CanClick(InputBlocker::BlockedComponent::DeckDraw)) {
      return;
    }
  }
  if (!board->ProcessMovePayload(*BoardV2::MovePayload::ResetDrawDeck())) return;
  // Fetched after the reset, which changes what the pile holds; if it is still empty, nothing is
  // tapped.
  BoardV2::PilePtr draw = board->boardController->boardState->GetPile(BoardV2::Pile::Type::DeckDraw, 0);
  if (draw && !draw->cards.empty()) board->ProcessMovePayload(*BoardV2::MovePayload::CardTap(draw->cards.back()));
}

void DrawDeckInput::Release() { myBoard = nullptr; }

}  // namespace Quenfold
