/*
 * Judges a tournament's run from its recorded round results, taken in the order they were added.
 */
#include "tournaments/manager/tournament_tracking.h"

#include <algorithm>

namespace Quenfold {

bool TournamentTracking::WonRematch() const {
  // Only the last two records count: Draw, Won gives true, but Draw, Won, Won gives false.
  if (rounds.size() < 2) return false;
  const auto before = rounds[rounds.size() - 2].GetResult();
  const auto last = rounds.back().GetResult();
  return before == ResultType::Draw && (last == ResultType::Won || last == ResultType::Won4K);
}

bool TournamentTracking::FourKingAllRounds() const {
  return std::all_of(rounds.begin(), rounds.end(), [](const RoundTracking& round) {
    const auto result = round.GetResult();
    return result == ResultType::Won4K || result == ResultType::Draw;
  });
}

}  // namespace Quenfold
