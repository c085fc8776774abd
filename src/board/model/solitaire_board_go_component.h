#pragma once

#include "core/base/qf_behaviour.h"

namespace Quenfold::BoardV2 {

class SolitaireBoardModel;

// A scene part bound to one board (pile views, buttons, the draw-pile input, score animations,
// avatar): the same board reference as a board component, and a step that binds it.
class SolitaireBoardGOComponent : public QFBehaviour {
 public:
  // Binds the scene part to a board.
  virtual void Init(SolitaireBoardModel* board) = 0;

  SolitaireBoardModel* myBoard = nullptr;

 protected:
  void OnDestroy() override;
};

}  // namespace Quenfold::BoardV2
