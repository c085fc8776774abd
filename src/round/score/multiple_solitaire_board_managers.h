#pragma once

#include <memory>
#include <vector>

#include "board/model/board_component_interfaces.h"

namespace Quenfold {
class PlayersScoreManager;
class MultipleBoardEndGameManager;
}  // namespace Quenfold

namespace Quenfold::BoardV2 {

class BonusManagerBoardV2;

// The components a multi-board round shares between its boards. Each board points at it as its
// sharedManagers; the round driver fills it, owns it and releases it once for all boards. Of the
// three only the end of the round hears the boards' payloads, and none may refuse one.
class MultipleSolitaireBoardManagers : public ISolitaireBoardManagers, public IMultipleSolitaireBoardManagers {
 public:
  MultipleSolitaireBoardManagers();
  ~MultipleSolitaireBoardManagers() override;
  MultipleSolitaireBoardManagers(const MultipleSolitaireBoardManagers&) = delete;
  MultipleSolitaireBoardManagers& operator=(const MultipleSolitaireBoardManagers&) = delete;

  // The end-of-round manager, when there is one.
  void GetMoveListeners(std::vector<IMoveCallbackListener*>& out) const override;
  // Nothing: no shared component validates moves.
  void GetMoveValidators(std::vector<IMoveValidator*>& out) const override;
  // Releases the bonus, end-of-round and score managers in that order; they stay in their fields.
  void Release() override;

  std::unique_ptr<BonusManagerBoardV2> bonusManager;
  std::unique_ptr<MultipleBoardEndGameManager> endgameManager;
  std::unique_ptr<PlayersScoreManager> scoresManager;
};

}  // namespace Quenfold::BoardV2
