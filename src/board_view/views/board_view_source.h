#pragma once

#include "board_view/i_board_view_source.h"
#include "platform/scene/handle.h"

namespace Quenfold {

// A source of board views that also hands them out as handles, for the board's own code, which
// cannot see the view's type.
class BoardViewSource : public IBoardViewSource {
 public:
  platform::Handle<SolitaireBoardView> GetBoardViewHandle(BoardV2::SolitaireBoardModel* board) final;
};

}  // namespace Quenfold
