#pragma once

#include <memory>
#include <vector>

#include "orlun/run/orlun_tournament_model.h"
#include "round/shuffle_model.h"

namespace Quenfold {

class BasementPlayerStorage;

// The round model of a basement floor: it chooses the floor's deal and, after the round, moves
// floor and multiplier, all in the basement run's storage. Every won floor adds one to the
// multiplier; a loss only leaves an upgrade choice pending.
class BasementTournamentModel : public OrlunTournamentModel {
 public:
  BasementTournamentModel();

  void Init(ShuffleManager& shuffleManager, Player* user) override;
  TournamentType GetTournamentType() const override { return TournamentType::Basement; }
  int GetRoundNumber() const override;
  void UpdateValuesForUser(const std::shared_ptr<EndGameResultOrlun>& result) override;
  void Restart() override;
  void RestartForHOF() override {}
  int GetOrlunSeed() const override;
  int GetRoundStarted() const override;
  void SetRoundStarted(int round) override;

  ShuffleModel GetShuffleModelForCase(ShuffleManager& shuffleManager, int roundNumber, int seed) const;
  static std::vector<ShuffleModel::ShuffleType> GetDefaultPuzzleCategories(int roundNumber);
  static std::vector<ShuffleModel::ShuffleType> GetStartingPuzzleCategories(int roundNumber);

  BasementPlayerStorage* basementStorage;
};

}  // namespace Quenfold
