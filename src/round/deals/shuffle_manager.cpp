/*
 * Turns a request into a deal in stages: the debug overrides are looked at first, then a deal type
 * is settled, then a deal is drawn from that type's list. A forced deal number outranks a forced
 * type. Start announces the manager on the sticky channel and OnDestroy withdraws it, while the
 * distribution behind the draws is shared by all requests and made on first use.
 */
#include "round/deals/shuffle_manager.h"

#include <array>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/random/random_utils.h"
#include "core/random/weight_utils.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "round/deals/shuffle_id_distribution.h"
#include "round/deals/shuffle_id_tournament_distribution_qf_module.h"
#include "round/deals/shuffle_weight.h"

namespace Quenfold {

using ShuffleType = ShuffleModel::ShuffleType;

ShuffleManager::ShuffleManager() = default;
ShuffleManager::~ShuffleManager() = default;

void ShuffleManager::Start() {
  QFBehaviour::Start();
  // Called for its side effect: the distribution exists before the manager is announced.
  Distribution();
  eventBus->Publish(std::make_shared<StickyChannel::ProviderRequestAsync<ShuffleManager>>(this));
  Logger::Info(kCreatedMessage);
}

void ShuffleManager::OnDestroy() {
  // Late subscribers must not receive a manager that is gone.
  if (eventBus) eventBus->RemoveStickyEvents<StickyChannel::ProviderRequestAsync<ShuffleManager>>();
  RemoveListenersFromAllBuses();
  QFBehaviour::OnDestroy();
}

ShuffleIdDistribution& ShuffleManager::Distribution() {
  if (!shuffleDistribution_) shuffleDistribution_ = std::make_unique<ShuffleIdDistribution>();
  return *shuffleDistribution_;
}

// The forced number carries whatever type the caller asked for; no list is consulted.
ShuffleModel ShuffleManager::ForcedDeal(ShuffleType type) const {
  return forceScenario.empty() ? ShuffleModel(forceShuffleId, type) : ShuffleModel(forceShuffleId, type, forceScenario);
}

// Takes no seed, so under a forced type the caller's seed plays no part in the draw.
ShuffleModel ShuffleManager::NextOfForcedType() {
  return Distribution().GetRandomShuffleModel(ShuffleModel::GetShuffleTypeFromString(forcedShuffleType));
}

ShuffleModel ShuffleManager::GetRandomShuffleModelForGame(int round, TournamentType tournamentType,
                                                          std::int32_t forcedRandomSeed) {
  return GenerateRandomShuffleModelForGame(round, tournamentType, forcedRandomSeed);
}

ShuffleModel ShuffleManager::GenerateRandomShuffleModelForGame(int round, TournamentType tournamentType,
                                                               std::int32_t seed) {
  // Numbers from 1 up count as an override, so both 0 and the default -1 leave it off. The
  // scenario settles the type here: Solvable_Easy with one, FourK without.
  if (forceShuffleId >= 1) {
    return forceScenario.empty() ? ShuffleModel(forceShuffleId, ShuffleType::FourK)
                                 : ShuffleModel(forceShuffleId, ShuffleType::Solvable_Easy, forceScenario);
  }
  if (!forcedShuffleType.empty()) return NextOfForcedType();
  if (!moduleLookedUp_) {
    // A build without the weights is allowed.
    ShuffleIdTournamentDistributionQFModule* module = nullptr;
    try {
      if (TryGetQFModule(module)) distributionModule = module;
    } catch (const InvalidOperationException&) {
      distributionModule = nullptr;
    }
    // Set after a failed lookup too, so the answer, found or not, is kept and later rounds do not
    // ask again.
    moduleLookedUp_ = true;
  }

  ShuffleType type = ShuffleType::FourK;
  // This choice stands only when the weighted draw below is absent or names nothing.
  if (tournamentType == TournamentType::Orlun) {
    const int number = RandomUtils::Range(0, 100, seed);
    type = ShuffleIdDistribution::GetShuffleTypeForRandomWithChance(
        Distribution().GetRandomIntervalsAutoBasedOnCount({ShuffleType::EasyNo4K, ShuffleType::FourK}), number);
  }
  if (distributionModule) {
    // A practice game reads the weights of round 0, whatever round was passed in.
    const int weightRound = tournamentType == TournamentType::Practice ? 0 : round;
    // The draw gets pointers into this local array, so the drawn type is copied out before the
    // block ends.
    std::array<ShuffleWeight, 3> weights{
        distributionModule->GetShuffleWeightForTypeAndRound(ShuffleType::FourK, weightRound),
        distributionModule->GetShuffleWeightForTypeAndRound(ShuffleType::EasyNo4K, weightRound),
        distributionModule->GetShuffleWeightForTypeAndRound(ShuffleType::HardNo4K, weightRound)};
    // With every weight at 0 the draw names nothing (and logs it); the type found above stays.
    if (ShuffleWeight* drawn = WeightUtils::GetRandomBasedOnWeight<ShuffleWeight>({&weights[0], &weights[1], &weights[2]}, seed)) {
      type = drawn->GetShuffleType();
    }
  }
  // Both overrides have returned above, so this goes on to the seeded draw from the list.
  const std::int32_t number = GetRandomShuffleIdOfType(type, seed).GetValue();
  Logger::Info("Shuffle round: " + std::to_string(round) + " type: " + std::string(ShuffleModel::TypeName(type)) +
               " id: " + std::to_string(number));
  return ShuffleModel(number, type);
}

ShuffleModel ShuffleManager::GetRandomShuffleIdOfType(ShuffleType type, std::int32_t seed) {
  if (forceShuffleId >= 1) return ForcedDeal(type);
  if (!forcedShuffleType.empty()) return NextOfForcedType();
  return Distribution().GetRandomShuffleModel(type, seed);
}

ShuffleModel ShuffleManager::GetRandomShuffleIdOfTypes(const std::vector<ShuffleType>& types, std::int32_t seed) {
  // An empty list is tolerated only with a forced number, where FourK stands in; the draw below
  // needs at least one type.
  if (forceShuffleId >= 1) return ForcedDeal(types.empty() ? ShuffleType::FourK : types.front());
  if (!forcedShuffleType.empty()) return NextOfForcedType();
  const int number = RandomUtils::Range(0, 100, seed);
  const ShuffleType type = ShuffleIdDistribution::GetShuffleTypeForRandomWithChance(
      Distribution().GetRandomIntervalsAutoBasedOnCount(types), number);
  // The seed that picked the type also picks the deal, so the caller keeps one value for a replay.
  return GetRandomShuffleIdOfType(type, seed);
}

}  // namespace Quenfold
