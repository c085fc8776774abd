/*
 * Chooses the deal for a basement floor and records a round's outcome in the basement storage.
 * Init draws a deal only when no shuffle id is stored and otherwise rebuilds the stored one, so a
 * floor that is resumed keeps its cards. UpdateValuesForUser closes the cycle by storing -1 as the
 * id, which makes the next Init draw afresh.
 */
#include "basement/run/basement_tournament_model.h"

#include <string>

#include "basement/storage/basement_player_storage.h"
#include "core/bus/event_bus.h"
#include "orlun/orlun_channel.h"
#include "orlun/run/end_game_result_orlun.h"
#include "round/deals/shuffle_manager.h"

namespace Quenfold {

namespace {

using Deal = ShuffleModel::ShuffleType;

}  // namespace

// The pointer is borrowed and used without null checks, so the storage must exist before this
// model and outlive it.
BasementTournamentModel::BasementTournamentModel() : basementStorage(&BasementPlayerStorage::Instance()) {}

std::vector<Deal> BasementTournamentModel::GetStartingPuzzleCategories(int floor) {
  switch (floor) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 9: case 11:
      return {Deal::Solvable_Easy};
    case 7: case 8: case 10: case 13: case 14: case 16: case 18:
      return {Deal::Solvable_Medium};
    case 12: case 15: case 17: case 19: case 20:
      return {Deal::Solvable_Hard, Deal::Solvable_Very_Hard};
    default:
      return {Deal::Solvable_Easy, Deal::Solvable_Medium, Deal::Solvable_Hard, Deal::Solvable_Very_Hard};
  }
}

// The pattern repeats every ten floors by the last digit: 21 is easy, 32 is medium, and 24, 28 and
// 30 are hard. A negative floor gives an empty list.
std::vector<Deal> BasementTournamentModel::GetDefaultPuzzleCategories(int floor) {
  if (floor < 0) return {};
  switch (floor % 10) {
    case 1: case 6:
      return {Deal::Solvable_Easy};
    case 2: case 3: case 5: case 7: case 9:
      return {Deal::Solvable_Medium};
    default:
      return {Deal::Solvable_Hard, Deal::Solvable_Very_Hard};
  }
}

ShuffleModel BasementTournamentModel::GetShuffleModelForCase(ShuffleManager& shuffleManager, int roundNumber, int seed) const {
  // With a best round of 12, floor 5 is still easy; at 13 the default table makes it medium.
  // Floors 11 to 20 stay on the starting table until the best round reaches 21.
  const int best = basementStorage->GetBestRound();
  // The first floors of a run play gentler deals until the player has climbed past them once.
  const bool starting = (roundNumber >= 1 && roundNumber <= 10 && best < 13) || (roundNumber >= 11 && roundNumber <= 20 && best < 21);
  const std::vector<Deal> types = starting ? GetStartingPuzzleCategories(roundNumber) : GetDefaultPuzzleCategories(roundNumber);
  return shuffleManager.GetRandomShuffleIdOfTypes(types, seed);
}

void BasementTournamentModel::Init(ShuffleManager& shuffleManager, Player* /*user*/) {
  BasementPlayerStorage& run = *basementStorage;
  if (run.GetShuffleId() < 0) {
    const int floor = run.GetRound();
    // Adding the floor varies the seed within a run yet keeps it repeatable: run seed 100 on floor
    // 3 gives 103.
    shuffleModel = GetShuffleModelForCase(shuffleManager, floor, run.GetOrlunSeed() + floor);
    run.SetShuffleId(shuffleModel.GetValue());
    run.SetShuffleScenario(shuffleModel.GetScenario());
    run.SetShuffleType(std::string(ShuffleModel::TypeName(shuffleModel.GetShuffleType())));
    return;
  }
  shuffleModel = ShuffleModel(run.GetShuffleId(), run.GetShuffleScenario());
  // The stored type name refines the model; without one, the model built from id and scenario
  // stands.
  if (const std::string type = run.GetShuffleType(); !type.empty()) {
    shuffleModel = ShuffleModel(run.GetShuffleId(), ShuffleModel::GetShuffleTypeFromString(type), run.GetShuffleScenario());
  }
}

int BasementTournamentModel::GetRoundNumber() const { return basementStorage->GetRound(); }
int BasementTournamentModel::GetOrlunSeed() const { return basementStorage->GetOrlunSeed(); }
int BasementTournamentModel::GetRoundStarted() const { return basementStorage->GetRoundStarted(); }
void BasementTournamentModel::SetRoundStarted(int round) { basementStorage->SetRoundStarted(round); }

void BasementTournamentModel::Restart() { basementStorage->SetUpgradeToken(true); }

void BasementTournamentModel::UpdateValuesForUser(const std::shared_ptr<EndGameResultOrlun>& result) {
  lastResult = result;
  BasementPlayerStorage& run = *basementStorage;
  if (IsFinishedWithFinalePlayed()) {
    // The upgrade modal applies the loss once the player has chosen.
    Restart();
  } else {
    // Read before the increments because the event carries both values, for example 3 and 4.
    const int oldMultiplier = run.GetMultiplier();
    run.round += 1;
    run.multiplier += 1;
    LogWithClassName("Basement floor ", run.GetRound(), " multiplier ", run.GetMultiplier());
    EventBus::Instance().Publish(OrlunChannel::MultiplierUpdated(false, oldMultiplier, run.GetMultiplier()));
  }
  run.SetShuffleId(-1);
}

}  // namespace Quenfold
