#pragma once

#include "round/shuffle_model.h"

namespace Quenfold {

enum class TournamentType;  // tournaments/tournament_type.h

// Stand-in: deal selection as the Orlun run asks it; the round flow grows the manager.
class ShuffleManager {
 public:
  virtual ~ShuffleManager() = default;
  // A deal of that type from the deal lists, chosen with the seed.
  virtual int GetRandomShuffleIdOfType(ShuffleModel::ShuffleType type, int seed) = 0;
  // The deal of a tournament round of that type, chosen with the seed.
  virtual ShuffleModel GetRandomShuffleModelForGame(int round, TournamentType tournamentType, int forcedRandomSeed) = 0;
};

}  // namespace Quenfold
