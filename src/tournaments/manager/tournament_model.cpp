/*
 * Answers questions about the running bracket from one shared list of rounds: its length is the
 * current round number and its last element holds the pairings being played. Rounds count from 1
 * but the vectors from 0, so lookups by round check the range and subtract 1.
 */
#include "tournaments/manager/tournament_model.h"

#include "core/util/exceptions.h"

namespace Quenfold {

ShuffleModel TournamentModel::GetCurrentShuffle() const {
  const int round = GetRoundNumber();
  // With three deals, round 3 reads element 2; round 0 (no round generated yet) and round 4 throw.
  if (round < 1 || round > static_cast<int>(roundShuffles.size())) {
    throw ArgumentException("TournamentModel has no deal for round " + std::to_string(round));
  }
  return roundShuffles[static_cast<std::size_t>(round - 1)];
}

bool TournamentModel::IsFinishedWithFinalePlayed() const {
  if (tournamentPlayerMatches->empty()) return false;
  const auto& current = tournamentPlayerMatches->back();
  return current.size() == 1 && current.front()->HasWinner();
}

std::shared_ptr<PlayerMatch> TournamentModel::GetCurrentUserMatch() const {
  if (tournamentPlayerMatches->empty()) return nullptr;
  for (const auto& match : tournamentPlayerMatches->back()) {
    if (match->IsLocalPlayerMatch()) return match;
  }
  return nullptr;
}

std::vector<std::shared_ptr<PlayerMatch>> TournamentModel::GetPlayerMatches(int numRound) const {
  if (numRound < 1 || numRound > static_cast<int>(tournamentPlayerMatches->size())) return {};
  return (*tournamentPlayerMatches)[static_cast<std::size_t>(numRound - 1)];
}

void TournamentModel::OverwriteShuffleId(int round, const ShuffleModel& deal) {
  // A round without a deal is ignored silently here, while GetCurrentShuffle throws for it.
  if (round < 1 || round > static_cast<int>(roundShuffles.size())) return;
  roundShuffles[static_cast<std::size_t>(round - 1)] = deal;
}

}  // namespace Quenfold
