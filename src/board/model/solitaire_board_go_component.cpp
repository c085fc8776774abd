#include "board/model/solitaire_board_go_component.h"

namespace Quenfold::BoardV2 {

void SolitaireBoardGOComponent::OnDestroy() {
  myBoard = nullptr;
  QFBehaviour::OnDestroy();
}

}  // namespace Quenfold::BoardV2
