/*
 * Registers the module and answers a deal weight from a table indexed by round and type. An
 * unlisted type logs an error, and an unlisted round keeps the default weight.
 */
#include "round/deals/shuffle_id_tournament_distribution_qf_module.h"

#include <array>
#include <string>

#include "core/modules/module_registry.h"
#include "core/util/logger.h"

namespace Quenfold {

namespace {
const ModuleRegistration<ShuffleIdTournamentDistributionQFModule> shuffleIdTournamentDistributionQfModuleRegistration;
}

ShuffleWeight ShuffleIdTournamentDistributionQFModule::GetShuffleWeightForTypeAndRound(ShuffleModel::ShuffleType type,
                                                                                      int round) const {
  using Type = ShuffleModel::ShuffleType;
  // Rows are rounds and columns follow the numeric values of FourK, EasyNo4K and HardNo4K, so
  // reordering that enum would silently swap weights. Round 2 with EasyNo4K reads
  // round_2_easy_no_4k, 75 by default.
  const std::array<std::array<const QFModuleProperty*, 3>, 4> table{{
      {&practice_4k, &practice_easy_no_4k, &practice_hard_no_4k},
      {&round_1_4k, &round_1_easy_no_4k, &round_1_hard_no_4k},
      {&round_2_4k, &round_2_easy_no_4k, &round_2_hard_no_4k},
      {&round_3_4k, &round_3_easy_no_4k, &round_3_hard_no_4k},
  }};
  ShuffleWeight weight;
  if (type != Type::FourK && type != Type::EasyNo4K && type != Type::HardNo4K) {
    Logger::Error("ShuffleType unknown: " + std::string(ShuffleModel::TypeName(type)));
    return weight;
  }
  weight.SetShuffleType(type);
  if (round >= 0 && round <= 3) {
    weight.SetWeight(table[static_cast<std::size_t>(round)][static_cast<std::size_t>(type)]->AsInt());
  }
  return weight;
}

}  // namespace Quenfold
