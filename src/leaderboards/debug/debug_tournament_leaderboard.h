#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/base/qf_behaviour.h"

namespace Quenfold {

class ILeaderboardTypes;
class LeaderboardManagerTournament;

// Debug commands of the tournament leaderboard: points for the current kind with a fetch, fake
// players on the server, a faked reset and the reward and board screens. The server commands come
// only with the tournament board's manager. Development builds only.
class DebugTournamentLeaderboard : public QFBehaviour {
 public:
  static constexpr const char* kManual = "Leaderboard/LDB score +manual";

  void Start() override;
  // The points a "+manual" text stands for; none unless it is a whole 64-bit number.
  static std::optional<std::int64_t> ManualPoints(const std::string& text);
  void AddPoints(std::int64_t points);

  LeaderboardManagerTournament* ldbManager = nullptr;
  ILeaderboardTypes* ldbTypesManager = nullptr;

 private:
  void AddServerCommands();
  bool serverCommandsAdded_ = false;
};

}  // namespace Quenfold
