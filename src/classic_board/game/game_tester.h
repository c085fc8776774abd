#pragma once

#include <vector>

#include "core/base/qf_behaviour.h"

namespace Quenfold {

class Player;
namespace RAVazuruzud {
class Game;
}

// A tester's helper for the classic game: the local player's board deals the fixed test tableau,
// the opponent and the user's auto-end are off from the round's start, and a stopped round ends
// as a draw. Each behaviour has its switch.
class GameTester : public QFBehaviour {
 public:
  // Development builds put one on the classic game screen when this environment variable is 1.
  static constexpr const char* kEnvironmentSwitch = "QF_GAME_TESTER";
  static bool WantedOnScreens();

  bool disableAIAtStart = true;
  bool disableAutoEndAtStart = true;
  bool alwaysMakeDraw = true;
  bool useTableauDealer = true;

  // The screen's classic game: its boards are built after this component starts, so the local
  // player's gets the test tableau's dealer before it deals.
  RAVazuruzud::Game* game = nullptr;

  std::vector<Player*> currentGamePlayers;
  Player* localPlayer = nullptr;
  Player* otherRandomPlayer = nullptr;

 protected:
  void Start() override;
};

}  // namespace Quenfold
