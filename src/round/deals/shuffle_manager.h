#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "round/shuffle_model.h"
#include "tournaments/tournament_type.h"

namespace Quenfold {

class ShuffleIdDistribution;
class ShuffleIdTournamentDistributionQFModule;

// Chooses the deal of every round from the deal lists. Callers find it through its sticky
// StickyChannel::ProviderRequestAsync<ShuffleManager> and pass their own seed, so a run replays
// the same deals.
class ShuffleManager : public QFBehaviour {
 public:
  ShuffleManager();
  ~ShuffleManager() override;

  // The deal of a tournament round, or of a practice game: its type drawn by the round's weights
  // (FourK, or by list length for an Orlun round, when the build has no weights).
  ShuffleModel GetRandomShuffleModelForGame(int round, TournamentType tournamentType, std::int32_t forcedRandomSeed);
  // A deal of the type.
  ShuffleModel GetRandomShuffleIdOfType(ShuffleModel::ShuffleType type, std::int32_t seed);
  // A deal of one of the types (at least one), chosen in proportion to their list lengths.
  ShuffleModel GetRandomShuffleIdOfTypes(const std::vector<ShuffleModel::ShuffleType>& types, std::int32_t seed);

  // Debug overrides: a deal number (-1: none), its scenario, a type by member name (empty: none).
  // An unknown type name raises "Shuffle type unknown: <name>" from the requests.
  std::int32_t forceShuffleId = -1;
  std::string forceScenario;
  std::string forcedShuffleType;

  ShuffleIdDistribution* shuffleDistribution() const { return shuffleDistribution_.get(); }

  static constexpr const char* kCreatedMessage = "SFM create path for ShuffleIdDistribution";

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  ShuffleModel GenerateRandomShuffleModelForGame(int round, TournamentType tournamentType, std::int32_t seed);
  ShuffleModel ForcedDeal(ShuffleModel::ShuffleType type) const;
  ShuffleModel NextOfForcedType();
  ShuffleIdDistribution& Distribution();

  std::unique_ptr<ShuffleIdDistribution> shuffleDistribution_;
  ShuffleIdTournamentDistributionQFModule* distributionModule = nullptr;
  bool moduleLookedUp_ = false;
};

}  // namespace Quenfold
