#pragma once

namespace Quenfold {

class SolitaireBoardKlondikeVM;

// The card-hint manager of a board, as the board view sees it when the card-hint object is
// connected to its board: the view hands itself over.
class IBoardCardHint {
 public:
  virtual ~IBoardCardHint() = default;
  virtual void AttachBoardModel(SolitaireBoardKlondikeVM* view) = 0;
};

}  // namespace Quenfold
