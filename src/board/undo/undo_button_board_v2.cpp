/*
 * Sends a press of the undo button through a throttle and, if the input blocker leaves Undo open,
 * gives the board an undo payload. Presses do nothing until Init has run.
 */
#include "board/undo/undo_button_board_v2.h"

#include "board/aids/input_blocker.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "board/undo/undo_move_payload.h"
#include "core/time/throttle_callback.h"

namespace Quenfold::BoardV2::Undo {

UndoButtonBoardV2::UndoButtonBoardV2() = default;
UndoButtonBoardV2::~UndoButtonBoardV2() = default;

void UndoButtonBoardV2::Init(SolitaireBoardModel* board) {
  myBoard = board;
  // A repeated Init only switches the board: the existing throttle is kept, and its callback reads
  // myBoard when it fires.
  if (clickAction) return;
  clickAction = std::make_unique<ThrottleCallback>([this] { ClickAction(); }, "UndoTouchInput");
  clickAction->throttleTime = throttleTime;
}

void UndoButtonBoardV2::OnClick() {
  if (clickAction) clickAction->Trigger();
}

void UndoButtonBoardV2::ClickAction() {
  if (!myBoard || !myBoard->managers) return;
  auto* blocker = myBoard->managers->GetComponent<InputBlocker>();
  if (!blocker || !blocker->CanClick(InputBlocker::BlockedComponent::Undo)) return;
  myBoard->ProcessMovePayload(*UndoMovePayload::Undo());
}

}  // namespace Quenfold::BoardV2::Undo
