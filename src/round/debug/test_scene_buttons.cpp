/*
 * Turns button presses into magic and undo payloads for the user's board, which is looked up anew
 * for every press. Without a driver or a board a press does nothing.
 */
#include "round/debug/test_scene_buttons.h"

#include "board/aids/input_blocker.h"
#include "board/model/move_payload.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "board/undo/undo_move_payload.h"
#include "platform/scene/scene_object.h"
#include "round/debug/board_test_scene_game.h"

namespace Quenfold::BoardV2 {
namespace {

SolitaireBoardModel* UserBoard() {
  Test::BoardTestSceneGame* game = Test::BoardTestSceneGame::instance();
  return game != nullptr ? game->GetUserBoard() : nullptr;
}

void UndoOn(SolitaireBoardModel* board) {
  if (board != nullptr) board->ProcessMovePayload(*Quenfold::UndoMovePayload::Undo());
}

}  // namespace

void Test::Magic::MagicButton::Magic() {
  if (SolitaireBoardModel* board = UserBoard()) board->ProcessMovePayload(*MovePayload::Magic());
}

void Test::Undo::UndoButton::Undo() {
  SolitaireBoardModel* board = UserBoard();
  if (board == nullptr || !board->managers) return;
  auto* blocker = board->managers->GetComponent<InputBlocker>();
  // Only a blocker that says no stops the undo: a board whose managers hold no InputBlocker lets
  // it through.
  if (blocker != nullptr && !blocker->CanClick(InputBlocker::BlockedComponent::Undo)) return;
  UndoOn(board);
}

// Neither undo asks the InputBlocker. The board is fetched again after the two frames, since it
// may have gone in the meantime.
platform::Routine Test::Undo::UndoButton::TestDoubleUndo() {
  UndoOn(UserBoard());
  co_await platform::NextFrame();
  co_await platform::NextFrame();
  UndoOn(UserBoard());
}

}  // namespace Quenfold::BoardV2
