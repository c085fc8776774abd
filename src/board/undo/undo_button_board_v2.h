#pragma once

#include <memory>

#include "board/model/solitaire_board_go_component.h"

namespace Quenfold {
class ThrottleCallback;
}

namespace Quenfold::BoardV2::Undo {

// Turns a press of the undo button into an undo payload, when the board's Undo input allows it.
class UndoButtonBoardV2 : public SolitaireBoardGOComponent {
 public:
  UndoButtonBoardV2();
  ~UndoButtonBoardV2() override;

  void Init(SolitaireBoardModel* board) override;
  void OnClick();

  // A double tap undoes once.
  float throttleTime = 0.5f;

 private:
  void ClickAction();

  std::unique_ptr<ThrottleCallback> clickAction;
};

}  // namespace Quenfold::BoardV2::Undo
