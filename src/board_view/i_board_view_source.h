#pragma once

#include "platform/scene/handle.h"

namespace Quenfold {

class SolitaireBoardView;
namespace BoardV2 {
class SolitaireBoardModel;
}

// Who knows the view of each board of the running round: its round driver, which sits above the
// views and names itself here.
class IBoardViewSource {
 public:
  virtual ~IBoardViewSource() {
    if (current_ == this) current_ = nullptr;
  }
  // The view of a board of the round; none for another board.
  virtual SolitaireBoardView* GetBoardView(BoardV2::SolitaireBoardModel* board) = 0;
  // The same view for those that keep it and cannot see the view's type: it reads none once the
  // view is destroyed.
  virtual platform::Handle<SolitaireBoardView> GetBoardViewHandle(BoardV2::SolitaireBoardModel* board) = 0;

  static IBoardViewSource* Current() { return current_; }
  static void SetCurrent(IBoardViewSource* source) { current_ = source; }

 private:
  static inline IBoardViewSource* current_ = nullptr;
};

}  // namespace Quenfold
