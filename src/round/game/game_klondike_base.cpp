/*
 * Passes the board, null or not, to the board components sitting on one scene object, and does
 * nothing when that object is null.
 */
#include "round/game/game_klondike_base.h"

#include "board/model/solitaire_board_go_component.h"
#include "platform/scene/scene_object.h"

namespace Quenfold {

void GameKlondikeBase::InitComponents(platform::SceneObject* object, BoardV2::SolitaireBoardModel* board) {
  if (!object) return;
  for (BoardV2::SolitaireBoardGOComponent* component : object->GetComponents<BoardV2::SolitaireBoardGOComponent>()) {
    component->Init(board);
  }
}

}  // namespace Quenfold
