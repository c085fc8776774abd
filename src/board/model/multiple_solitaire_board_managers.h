#pragma once

#include <vector>

#include "board/model/board_component_interfaces.h"

namespace Quenfold::BoardV2 {

class MultipleSolitaireBoardsComponent;

// The components shared by every board of a head-to-head round, set as each board's
// sharedManagers. The round driver makes and owns the three components (the first-card bonus,
// the end of the round, the scores); only the end-of-round one hears the moves.
class MultipleSolitaireBoardManagers : public ISolitaireBoardManagers, public IMultipleSolitaireBoardManagers {
 public:
  void GetMoveListeners(std::vector<IMoveCallbackListener*>& out) const override;
  void GetMoveValidators(std::vector<IMoveValidator*>& out) const override;
  // Releases each component that is set; the fields keep their references.
  void Release() override;

  MultipleSolitaireBoardsComponent* bonusManager = nullptr;
  // Also a move listener.
  MultipleSolitaireBoardsComponent* endgameManager = nullptr;
  MultipleSolitaireBoardsComponent* scoresManager = nullptr;
};

}  // namespace Quenfold::BoardV2
