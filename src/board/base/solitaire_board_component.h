#pragma once

#include "core/base/qf_model.h"
#include "platform/scene/handle.h"

namespace Quenfold {
class SolitaireBoardView;
}

namespace Quenfold::BoardV2 {

class SolitaireBoardModel;

// A feature that lives on one board (input blocker, scoring, undo, magic, hints, the cards ...):
// a plain object that knows its board. The board's registry releases it with the board.
class SolitaireBoardComponent : public QFModel {
 public:
  explicit SolitaireBoardComponent(SolitaireBoardModel* board) : myBoard(board) {}
  ~SolitaireBoardComponent() override;

  // The component's own clean-up.
  virtual void CustomRelease() = 0;
  virtual bool MultipleComponentsAllowed() const { return false; }

  // CustomRelease, then the board and view references are dropped.
  void Release();

  // The board's view, asked of the running round driver once and cached while it lives.
  SolitaireBoardView* myBoardView();

  SolitaireBoardModel* myBoard;

 protected:
  platform::Handle<SolitaireBoardView> _myBoardView;
};

}  // namespace Quenfold::BoardV2
