#pragma once

#include <memory>
#include <vector>

#include "core/base/qf_model.h"
#include "round/shuffle_model.h"
#include "tournaments/itournament.h"
#include "tournaments/manager/tree_progression.h"

namespace Quenfold {

class Player;

// A knockout tournament: the players in bracket order, one deal per round chosen at the start,
// and the progression's rounds, shared so that a progression step is at once a new round here.
class TournamentModel : public QFModel, public ITournament {
 public:
  TournamentModel(std::vector<Player*> bracket, std::vector<ShuffleModel> deals, int rounds,
                  std::shared_ptr<PlayerMatchRounds> matches)
      : players(std::move(bracket)), roundShuffles(std::move(deals)), tournamentPlayerMatches(std::move(matches)),
        numberOfRounds(rounds) {}

  int GetNumberOfPlayers() const override { return static_cast<int>(players.size()); }
  int GetRoundNumber() const override { return static_cast<int>(tournamentPlayerMatches->size()); }
  int GetNumberOfRounds() const override { return numberOfRounds; }
  ShuffleModel GetCurrentShuffle() const override;
  // The current round has one pairing and it has a winner.
  bool IsFinishedWithFinalePlayed() const override;
  TournamentType GetTournamentType() const override { return TournamentType::Normal; }

  // The first pairing of the current round that holds the user; none without one.
  std::shared_ptr<PlayerMatch> GetCurrentUserMatch() const override;
  // The pairings of a round counted from 1; empty outside the rounds generated.
  std::vector<std::shared_ptr<PlayerMatch>> GetPlayerMatches(int numRound) const;
  void SetTournamentPlayerMatches(std::shared_ptr<PlayerMatchRounds> rounds) { tournamentPlayerMatches = std::move(rounds); }
  // Replaces the deal of a round counted from 1.
  void OverwriteShuffleId(int round, const ShuffleModel& deal);

  std::vector<Player*> players;
  std::vector<ShuffleModel> roundShuffles;
  std::shared_ptr<PlayerMatchRounds> tournamentPlayerMatches;
  int numberOfRounds;
};

// The tutorial's practice match: one deal against one opponent, reported as round 0.
class PracticeGameModel : public QFModel, public ITournament {
 public:
  static constexpr int PRACTICE_ROUND_INDEX = 0;

  explicit PracticeGameModel(const ShuffleModel& deal) : roundShuffle(deal) {}

  int GetNumberOfPlayers() const override { return 1; }
  int GetRoundNumber() const override { return PRACTICE_ROUND_INDEX; }
  int GetNumberOfRounds() const override { return 1; }
  ShuffleModel GetCurrentShuffle() const override { return roundShuffle; }
  bool IsFinishedWithFinalePlayed() const override { return practiceMatch && practiceMatch->HasWinner(); }
  TournamentType GetTournamentType() const override { return TournamentType::Practice; }

  std::shared_ptr<PlayerMatch> GetPracticeMatch() const { return practiceMatch; }
  std::shared_ptr<PlayerMatch> GetCurrentUserMatch() const override { return practiceMatch; }
  void SetTournamentPlayerMatches(std::shared_ptr<PlayerMatch> match) { practiceMatch = std::move(match); }

  ShuffleModel roundShuffle;
  std::shared_ptr<PlayerMatch> practiceMatch;
};

}  // namespace Quenfold
