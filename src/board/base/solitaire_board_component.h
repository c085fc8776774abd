#pragma once

#include "core/base/qf_model.h"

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

  // CustomRelease, then the board reference is dropped.
  void Release();

  SolitaireBoardModel* myBoard;
};

}  // namespace Quenfold::BoardV2
