/*
 * Releases board components and looks up the view of their board on demand.
 */
#include "board/base/solitaire_board_component.h"

#include "board_view/views/solitaire_board_view.h"
#include "round/game/game_klondike_base.h"

namespace Quenfold::BoardV2 {

SolitaireBoardComponent::~SolitaireBoardComponent() = default;

void SolitaireBoardComponent::Release() {
  // Runs first, so an override can still reach the board through myBoard.
  CustomRelease();
  myBoard = nullptr;
  _myBoardView.Reset();
}

SolitaireBoardView* SolitaireBoardComponent::myBoardView() {
  if (SolitaireBoardView* cached = _myBoardView.Get()) return cached;
  GameKlondikeBase* game = GameKlondikeBase::Instance();
  // A failed lookup is not remembered; the next call tries again.
  if (!game || !myBoard) return nullptr;
  _myBoardView = game->GetBoardView(myBoard);
  return _myBoardView.Get();
}

}  // namespace Quenfold::BoardV2
