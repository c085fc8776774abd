/*
 * Holds what one round needs from set-up to outcome: Init fills shuffleModel, AfterRoundFinish
 * applies the result, and IsFinishedWithFinalePlayed then tells whether the run is over. Lasting
 * progress is in the storage, so a new model can take over at the next round. The virtual methods
 * let a derived model, such as one from the manager's basementModelMaker, answer from its own
 * state.
 */
#pragma once

#include <memory>

#include "core/base/qf_model.h"
#include "round/shuffle_model.h"
#include "tournaments/itournament.h"
#include "tournaments/tournament_type.h"

namespace Quenfold {

class DashboardEventsManager;
class EndGameResultOrlun;
class OrlunScoreQFModule;
class OrlunShufflesQFModule;
class Player;
class PlayerStorageOrlunBase;
class ShuffleManager;
class StatsManagerOrlun;

// The model of one Orlun round: it chooses the floor's deal and applies the win and loss rules to
// the run's storage. A fresh one is made for every round.
class OrlunTournamentModel : public QFModel, public ITournament {
 public:
  static constexpr const char* kNoRoundsMessage = "Not implemented - infinite rounds!";
  static constexpr const char* kElevatorEvent = "the_elevator";
  static constexpr const char* kMightyMultiplierEvent = "mighty_multiplier";

  OrlunTournamentModel();

  int GetNumberOfPlayers() const override { return 1; }
  // Raises: the climb is endless.
  int GetNumberOfRounds() const override;
  ShuffleModel GetCurrentShuffle() const override { return shuffleModel; }
  bool IsFinishedWithFinalePlayed() const override;
  bool CurrentRoundIsContinue() const override { return roundContinued; }
  virtual void Init(ShuffleManager& shuffleManager, Player* user);
  TournamentType GetTournamentType() const override { return TournamentType::Orlun; }
  int GetRoundNumber() const override;
  virtual void UpdateValuesForUser(const std::shared_ptr<EndGameResultOrlun>& result);
  virtual void Restart();
  // Called by the manager after it has reset the score; a derived model adds its own restart here.
  virtual void RestartForHOF() {}
  virtual int GetOrlunSeed() const;
  virtual int GetRoundStarted() const;
  virtual void SetRoundStarted(int round);

  void SetRoundContinued(bool value) { roundContinued = value; }
  bool IsFTUEGame() const;
  int GetGameNumber() const;
  void AfterRoundFinish(const std::shared_ptr<EndGameResultOrlun>& result);
  void UpdateValuesForUserWithElevator(const std::shared_ptr<EndGameResultOrlun>& result);

  StatsManagerOrlun* orlunStartManager = nullptr;
  ShuffleModel shuffleModel;
  // Null until a result has been applied with storage present; the end of the run is judged from
  // it.
  std::shared_ptr<EndGameResultOrlun> lastResult;
  // Not owned; set when the storage announces itself.
  PlayerStorageOrlunBase* storage = nullptr;
  const OrlunScoreQFModule* module = nullptr;
  DashboardEventsManager* dashboardEventsManager = nullptr;
  bool roundContinued = false;

 private:
  void SetRandomShuffleBasedOnAiLevel(ShuffleManager& shuffleManager, int seed, int aiLevel, const OrlunShufflesQFModule& shuffles);
  // Both update methods end here, with 1 floor normally and 2 during the elevator event.
  void ApplyWin(const std::shared_ptr<EndGameResultOrlun>& result, int floorsUp);
  bool EventActive(const char* slug) const;
};

}  // namespace Quenfold
