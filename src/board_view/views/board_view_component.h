#pragma once

#include "board/base/solitaire_board_component.h"
#include "platform/scene/handle.h"

namespace Quenfold {

class SolitaireBoardView;

namespace BoardV2 {
class SolitaireBoardModel;
}

// The view that shows the board, asked of the running round driver; none without one.
SolitaireBoardView* BoardViewOf(BoardV2::SolitaireBoardModel* board);

// A board's view, asked once and kept while it lives.
class BoardViewRef {
 public:
  SolitaireBoardView* Of(BoardV2::SolitaireBoardModel* board);
  void Reset() { view_.Reset(); }

 private:
  platform::Handle<SolitaireBoardView> view_;
};

namespace BoardV2 {

// A board component of the view side, which reaches the view of its board.
class BoardViewComponent : public SolitaireBoardComponent {
 public:
  using SolitaireBoardComponent::SolitaireBoardComponent;

  // None once the component let go of its board.
  SolitaireBoardView* myBoardView();

 private:
  BoardViewRef view_;
};

}  // namespace BoardV2
}  // namespace Quenfold
