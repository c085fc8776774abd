#include "board/model/multiple_solitaire_board_managers.h"

#include "board/model/multiple_solitaire_boards_component.h"

namespace Quenfold::BoardV2 {

void MultipleSolitaireBoardManagers::GetMoveListeners(std::vector<IMoveCallbackListener*>& out) const {
  if (auto* listener = dynamic_cast<IMoveCallbackListener*>(endgameManager)) out.push_back(listener);
}

void MultipleSolitaireBoardManagers::GetMoveValidators(std::vector<IMoveValidator*>&) const {}

void MultipleSolitaireBoardManagers::Release() {
  for (MultipleSolitaireBoardsComponent* component : {bonusManager, endgameManager, scoresManager}) {
    if (component != nullptr) component->Release();
  }
}

}  // namespace Quenfold::BoardV2
