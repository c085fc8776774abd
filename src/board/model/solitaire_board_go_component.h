#pragma once

#include "core/base/qf_behaviour.h"
#include "platform/scene/handle.h"

namespace Quenfold {
class SolitaireBoardView;
}

namespace Quenfold::BoardV2 {

class SolitaireBoardModel;

// A scene part bound to one board (pile views, buttons, the draw-pile input, score animations,
// avatar): the same board reference as a board component, and a step that binds it.
class SolitaireBoardGOComponent : public QFBehaviour {
 public:
  // Binds the scene part to a board.
  virtual void Init(SolitaireBoardModel* board) = 0;

  // The board's view, asked of the running round driver once and cached while it lives.
  SolitaireBoardView* myBoardView();

  SolitaireBoardModel* myBoard = nullptr;

 protected:
  void OnDestroy() override;

  platform::Handle<SolitaireBoardView> _myBoardView;
};

}  // namespace Quenfold::BoardV2
