#pragma once

#include "core/base/qf_behaviour.h"

namespace Quenfold {

class ILeaderboardTypes;
class OrlunLeaderboardManager;
class OrlunTournamentManager;
class PlayerStorageOrlunBase;

// Debug commands of the Orlun leaderboards: the score sent, purging and refreshing the entry,
// fake players, the move to the hall of fame and its reset, fake version ends and stale
// unsent-points keys. Development builds only.
class DebugOrlunLeaderboard : public QFBehaviour {
 public:
  void Start() override;
  void AddServerDebug();

  OrlunLeaderboardManager* ldbManager = nullptr;
  PlayerStorageOrlunBase* storage = nullptr;
  ILeaderboardTypes* ldbTypesManager = nullptr;
  OrlunTournamentManager* tournamentManager = nullptr;

 private:
  void SetScore(long long points);
  void AddScore(long long points);
  bool added_ = false;
};

}  // namespace Quenfold
