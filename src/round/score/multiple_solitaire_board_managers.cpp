/*
 * Gives the boards of one round a single place for their shared managers, each of which may be
 * null.
 */
#include "round/score/multiple_solitaire_board_managers.h"

#include "round/end_game/multiple_board_end_game_manager.h"
#include "round/score/bonus_manager_board_v2.h"
#include "round/score/players_score_manager.h"

namespace Quenfold::BoardV2 {

// Constructor and destructor are defined here, where the three managers are complete types; the
// header only declares them, and unique_ptr needs the full type to delete.
MultipleSolitaireBoardManagers::MultipleSolitaireBoardManagers() = default;
MultipleSolitaireBoardManagers::~MultipleSolitaireBoardManagers() = default;

void MultipleSolitaireBoardManagers::GetMoveListeners(std::vector<IMoveCallbackListener*>& out) const {
  if (endgameManager) out.push_back(endgameManager.get());
}

void MultipleSolitaireBoardManagers::GetMoveValidators(std::vector<IMoveValidator*>&) const {}

void MultipleSolitaireBoardManagers::Release() {
  if (bonusManager) bonusManager->Release();
  if (endgameManager) endgameManager->Release();
  if (scoresManager) scoresManager->Release();
}

}  // namespace Quenfold::BoardV2
