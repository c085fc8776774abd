#pragma once

#include <cstdint>
#include <vector>

#include "core/base/qf_behaviour.h"

namespace Quenfold {

class Player;

// The shop commands of the debug menu, in development builds only: each offer opened on demand,
// the welcome shop armed again, the next purchase sent to the server check, and a narrow loss
// provoked in the running round.
class DebugShops : public QFBehaviour {
 public:
  static constexpr float kStuckDelay = 0.5f;
  static constexpr std::int64_t kOpponentScore = 20;
  static constexpr std::int64_t kUserScore = 19;

  // Outside a round the narrow-loss shop is forced open; in a round the user loses by one point.
  void OpenNarrowLossShop();

  // The players of the running round; none between rounds.
  std::vector<Player*> currentGamePlayers;
  Player* localPlayer = nullptr;
  Player* otherRandomPlayer = nullptr;

 protected:
  void Start() override;

 private:
  void LoseNarrowlyOnBoards();
  void LoseNarrowlyOnClassicBoard();
};

}  // namespace Quenfold
