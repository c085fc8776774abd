#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/storage/key_value_settings.h"
#include "round/iend_game_result.h"
#include "core/storage/qf_player_prefs.h"
#include "round/players/player.h"
#include "support/fake_end_game_result.h"
#include "support/storage_fixture.h"
#include "support/test_module_manager.h"
#include "tournaments/opponents/auto_opponent_qf_module.h"

namespace Quenfold::TournamentsTest {

using FakeResult = FakeEndGameResult;

// Stores empty in the test's own data folder, and the AI opponents' module in the build, which
// every player reads.
class TournamentsTest : public StorageTest {
 protected:
  TournamentsTest() { modules.Add(&autoOpponent); }

  // Players named by the letters, the one at `localAt` (if any) the user.
  std::vector<std::unique_ptr<Player>> MakePlayers(const std::string& letters, int localAt = -1) {
    std::vector<std::unique_ptr<Player>> made;
    for (char c : letters) made.push_back(std::make_unique<Player>(std::string(1, c)));
    if (localAt >= 0) made[static_cast<std::size_t>(localAt)]->isLocalPlayer = true;
    return made;
  }
  static std::vector<Player*> Pointers(const std::vector<std::unique_ptr<Player>>& players) {
    std::vector<Player*> out;
    for (const auto& p : players) out.push_back(p.get());
    return out;
  }

  TestModuleManager modules;
  AutoOpponentQFModule autoOpponent;
};

}  // namespace Quenfold::TournamentsTest
