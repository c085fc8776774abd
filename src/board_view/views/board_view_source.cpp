/*
 * Hands out a board's view as a handle made from what GetBoardView returns.
 */
#include "board_view/views/board_view_source.h"

#include "board_view/views/solitaire_board_view.h"

namespace Quenfold {

platform::Handle<SolitaireBoardView> BoardViewSource::GetBoardViewHandle(BoardV2::SolitaireBoardModel* board) {
  return GetBoardView(board);
}

}  // namespace Quenfold
