/*
 * Finds a board's view through the current IBoardViewSource and keeps it in a handle for later
 * calls.
 */
#include "board_view/views/board_view_component.h"

#include "board_view/i_board_view_source.h"
#include "board_view/views/solitaire_board_view.h"

namespace Quenfold {

SolitaireBoardView* BoardViewOf(BoardV2::SolitaireBoardModel* board) {
  IBoardViewSource* source = IBoardViewSource::Current();
  return source && board ? source->GetBoardView(board) : nullptr;
}

SolitaireBoardView* BoardViewRef::Of(BoardV2::SolitaireBoardModel* board) {
  if (!board) {
    view_.Reset();
    return nullptr;
  }
  // A view already held is returned whichever board is passed, so a ref serves one board until it
  // is reset.
  if (SolitaireBoardView* cached = view_.Get()) return cached;
  view_ = BoardViewOf(board);
  return view_.Get();
}

namespace BoardV2 {

SolitaireBoardView* BoardViewComponent::myBoardView() { return view_.Of(myBoard); }

}  // namespace BoardV2
}  // namespace Quenfold
