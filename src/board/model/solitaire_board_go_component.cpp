/*
 * Looks up the view of the bound board on demand and keeps it until the part is destroyed.
 */
#include "board/model/solitaire_board_go_component.h"

#include "board_view/views/solitaire_board_view.h"
#include "round/game/game_klondike_base.h"

namespace Quenfold::BoardV2 {

SolitaireBoardView* SolitaireBoardGOComponent::myBoardView() {
  // A lookup that found no view leaves nothing cached, so the next call tries again.
  if (SolitaireBoardView* cached = _myBoardView.Get()) return cached;
  GameKlondikeBase* game = GameKlondikeBase::Instance();
  if (!game || !myBoard) return nullptr;
  _myBoardView = game->GetBoardView(myBoard);
  return _myBoardView.Get();
}

void SolitaireBoardGOComponent::OnDestroy() {
  myBoard = nullptr;
  _myBoardView.Reset();
  QFBehaviour::OnDestroy();
}

}  // namespace Quenfold::BoardV2
