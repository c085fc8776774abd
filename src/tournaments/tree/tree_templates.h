#pragma once

#include <optional>

namespace Quenfold {

class RuntimeFeatureBundle;

// The bracket's template ("TournamentTreePrefab" of "TreeModal"), built in code, with the start
// screen's and the win transition's. The bracket has the balances and the quest panel where the
// build has the piggy bank, unless told.
namespace TreeTemplates {
void Register(RuntimeFeatureBundle& bundle, std::optional<bool> piggyBank = std::nullopt);
}  // namespace TreeTemplates

}  // namespace Quenfold
