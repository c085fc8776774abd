#pragma once

namespace Quenfold {

class RuntimeFeatureBundle;

// The bracket's template ("TournamentTreePrefab" of "TreeModal"), built in code.
namespace TreeTemplates {
void Register(RuntimeFeatureBundle& bundle);
}  // namespace TreeTemplates

}  // namespace Quenfold
