#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/base/qf_behaviour.h"

namespace Quenfold {

class ILeaderboardTypes;
class LeaderboardBase;

// Debug commands of the tournament leaderboard: points for the current kind with a fetch, a faked
// reset and the reward and board screens. Development builds only.
class DebugTournamentLeaderboard : public QFBehaviour {
 public:
  static constexpr const char* kManual = "Leaderboard/LDB score +manual";

  void Start() override;
  // The points a "+manual" text stands for; none unless it is a whole 64-bit number.
  static std::optional<std::int64_t> ManualPoints(const std::string& text);
  void AddPoints(std::int64_t points);

  LeaderboardBase* ldbManager = nullptr;
  ILeaderboardTypes* ldbTypesManager = nullptr;

 private:
  void AddServerCommands();
  bool serverCommandsAdded_ = false;
};

}  // namespace Quenfold
