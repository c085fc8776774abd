/*
 * Chooses the deal for one floor and turns the round's result into changes of the stored run. Init
 * picks a fixed early deal, a deal matched to the player's level or a plain random one, and reuses
 * a stored deal where there is one. AfterRoundFinish leads to ApplyWin, which climbs or restarts
 * and then clears the stored deal so that the next Init draws again. Storage, statistics and
 * events manager reach the model through sticky events, and the getters fall back to defaults
 * without them.
 */
#include "orlun/run/orlun_tournament_model.h"

#include <string>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/random/random_utils.h"
#include "core/util/exceptions.h"
#include "core/util/debug_log.h"
#include "events/dashboard_events_manager.h"
#include "orlun/orlun_channel.h"
#include "orlun/orlun_types.h"
#include "orlun/run/end_game_result_orlun.h"
#include "orlun/run/orlun_shuffles_qf_module.h"
#include "orlun/score/orlun_score_qf_module.h"
#include "orlun/stats/stats_manager_orlun.h"
#include "orlun/storage/player_storage_orlun_base.h"
#include "round/deals/shuffle_manager.h"
#include "round/levels/module_settings.h"
#include "round/players/player.h"
#include "ui/ftue_qf_module.h"

namespace Quenfold {

namespace {

// The build's module, or none (also when no module manager runs).
template <class T>
T* FindModule() {
  // Stays null when the lookup finds no module, so callers test a single value for both cases.
  T* module = nullptr;
  try {
    QFModel::TryGetQFModule(module);
  } catch (const InvalidOperationException&) {
    return nullptr;
  }
  return module;
}

}  // namespace

// The manager calls Init right after making a model, so these subscriptions count on the bus
// answering at once from its sticky events; Init raises if the storage has not come by then.
OrlunTournamentModel::OrlunTournamentModel() : module(&ModuleSettings<OrlunScoreQFModule>()) {
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<DashboardEventsManager>& e) { dashboardEventsManager = e.Instance(); });
  bus.AddListener<StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>>(
      this, [this](StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>& e) { storage = e.Instance(); });
  bus.AddListener<StickyChannel::ProviderRequestAsync<StatsManagerOrlun>>(
      this, [this](StickyChannel::ProviderRequestAsync<StatsManagerOrlun>& e) { orlunStartManager = e.Instance(); });
}

int OrlunTournamentModel::GetNumberOfRounds() const { throw NotImplementedException(kNoRoundsMessage); }

// Only a loss ends the run; before a result has been applied the answer is false.
bool OrlunTournamentModel::IsFinishedWithFinalePlayed() const { return lastResult && lastResult->IsAnyLose(); }

// Without storage the model reports floor 1, seed 0 and no started round.
int OrlunTournamentModel::GetRoundNumber() const { return storage ? storage->RoundCurrent() : 1; }
int OrlunTournamentModel::GetOrlunSeed() const { return storage ? storage->OrlunSeed() : 0; }
int OrlunTournamentModel::GetRoundStarted() const { return storage ? storage->RoundStarted() : 0; }
void OrlunTournamentModel::SetRoundStarted(int round) {
  if (storage) storage->SetRoundStarted(round);
}

// True while 0 to 4 rounds have been played, the same first five rounds that Init can give fixed
// deals.
bool OrlunTournamentModel::IsFTUEGame() const { return orlunStartManager && orlunStartManager->TotalRoundsPlayed() < 5; }

int OrlunTournamentModel::GetGameNumber() const {
  if (!orlunStartManager) return 0;
  const int played = orlunStartManager->TotalRoundsPlayed();
  return played < 0 ? 0 : played;
}

void OrlunTournamentModel::Init(ShuffleManager& shuffleManager, Player* user) {
  if (storage == nullptr) throw InvalidOperationException("Wait for instance init!");
  // Built from the run's seed and the floor, so drawing again for the same floor of the same run
  // starts from the same seed.
  const int seed = SeedSum(storage->OrlunSeed(), storage->RoundCurrent());

  FtueQFModule* ftue = FindModule<FtueQFModule>();
  if (ftue && ftue->enabled.AsBool() && ftue->fixed_shuffle_ids.AsBool() && orlunStartManager &&
      orlunStartManager->TotalRoundsPlayed() <= 4) {
    const int n = orlunStartManager->TotalRoundsPlayed();
    const QFModuleProperty* ids[] = {&ftue->ftue_shuffle_r1, &ftue->ftue_shuffle_r2, &ftue->ftue_shuffle_r3,
                                     &ftue->ftue_shuffle_r4, &ftue->ftue_shuffle_r5};
    const QFModuleProperty* scenarios[] = {&ftue->ftue_shuffle_r1_scenario, &ftue->ftue_shuffle_r2_scenario,
                                           &ftue->ftue_shuffle_r3_scenario, &ftue->ftue_shuffle_r4_scenario,
                                           &ftue->ftue_shuffle_r5_scenario};
    // The count of finished rounds is the index: after 2 rounds the third entry, ftue_shuffle_r3,
    // is dealt. The condition above keeps it at 4 or below, and a negative count takes the first
    // entry. This deal is not written to storage.
    const int i = n <= 0 ? 0 : n;
    shuffleModel = ShuffleModel(ids[i]->AsInt(), ShuffleModel::ShuffleType::FourK, scenarios[i]->AsString());
    return;
  }

  OrlunShufflesQFModule* shuffles = FindModule<OrlunShufflesQFModule>();
  if (shuffles && shuffles->enabled.AsBool()) {
    // A negative ID means no deal is stored for this floor. Otherwise the stored ID and type bring
    // back the same deal when a round is continued.
    if (storage->ShuffleID() < 0) {
      SetRandomShuffleBasedOnAiLevel(shuffleManager, seed, user ? user->GetLevel(true) : 0, *shuffles);
    } else {
      shuffleModel = ShuffleModel(storage->ShuffleID(), storage->ShuffleType());
    }
    return;
  }
  if (storage->ShuffleID() < 0) {
    shuffleModel = shuffleManager.GetRandomShuffleModelForGame(storage->RoundCurrent(), TournamentType::Orlun, seed);
    // Stored so that setting up the same floor again finds this ID instead of drawing another.
    storage->SetShuffleID(shuffleModel.value);
    storage->SetShuffleType(shuffleModel.type);
    LogWithClassName("SetRandomShuffle: ", shuffleModel.value, " ", ShuffleModel::TypeName(shuffleModel.type));
  } else {
    shuffleModel = ShuffleModel(storage->ShuffleID(), ShuffleModel::ShuffleType::FourK);
  }
}

void OrlunTournamentModel::SetRandomShuffleBasedOnAiLevel(ShuffleManager& shuffleManager, int seed, int aiLevel,
                                                          const OrlunShufflesQFModule& shuffles) {
  const int randomModifier =
      RandomUtils::Range(shuffles.random_ailevel_modifier_min.AsInt(), shuffles.random_ailevel_modifier_max.AsInt(), seed);
  // The drawn modifier shifts the level before the type is looked up: level 3 with a modifier of
  // -1 asks for the type of value 2. One seed serves both the modifier and the deal, so the same
  // seed, level and settings lead to the same request.
  const ShuffleModel::ShuffleType type = shuffles.TypeForValue(aiLevel + randomModifier);
  shuffleModel = shuffleManager.GetRandomShuffleIdOfType(type, seed);
  const int id = shuffleModel.value;
  storage->SetShuffleType(shuffleModel.type);
  storage->SetShuffleID(id);
  DebugLog::Text("Shuffle based on ai level=" + std::to_string(aiLevel) + " : randomModifier=" + std::to_string(randomModifier) +
                 " shuffleType=" + std::string(ShuffleModel::TypeName(type)) + " shuffleId=" + std::to_string(id));
}

bool OrlunTournamentModel::EventActive(const char* slug) const {
  // An events manager that has not announced itself counts as no event running.
  return dashboardEventsManager != nullptr && dashboardEventsManager->IsEventActive(slug);
}

void OrlunTournamentModel::AfterRoundFinish(const std::shared_ptr<EndGameResultOrlun>& result) {
  if (EventActive(kElevatorEvent)) {
    UpdateValuesForUserWithElevator(result);
  } else {
    UpdateValuesForUser(result);
  }
}

void OrlunTournamentModel::UpdateValuesForUser(const std::shared_ptr<EndGameResultOrlun>& result) { ApplyWin(result, 1); }

void OrlunTournamentModel::UpdateValuesForUserWithElevator(const std::shared_ptr<EndGameResultOrlun>& result) {
  ApplyWin(result, 2);
}

// Climbs one floor at a time because the multiplier rule looks at each floor reached. With the
// default divider of 3, two floors up from floor 5 pass floor 6, which adds 1 to the multiplier,
// and end on 7, which adds nothing; a single jump to 7 would miss the increase.
void OrlunTournamentModel::ApplyWin(const std::shared_ptr<EndGameResultOrlun>& result, int floorsUp) {
  if (storage == nullptr) return;
  lastResult = result;
  if (result && result->IsAnyLose()) {
    Restart();
  } else {
    const int oldMultiplier = storage->ScoreMultiplier();
    // Read once, so all floors of this win use the same divider.
    const bool multiplierEventActive = EventActive(kMightyMultiplierEvent);
    for (int i = 0; i < floorsUp; ++i) {
      storage->SetRoundCurrent(FloorAbove(storage->RoundCurrent(), 1));
      storage->SetScoreMultiplier(
          module->GetMultiplierAfterWin(storage->RoundCurrent(), storage->ScoreMultiplier(), multiplierEventActive));
    }
    DebugLog::Text("Updating orlun , new round = " + std::to_string(storage->RoundCurrent()) +
                   " multiplier = " + std::to_string(storage->ScoreMultiplier()));
    // Sent once after the last floor, with the multiplier from before the win and the final one.
    EventBus::Instance().Publish(OrlunChannel::MultiplierUpdated(false, oldMultiplier, storage->ScoreMultiplier()));
  }
  // After a win or a loss alike, -1 makes the next Init draw a new deal.
  storage->SetShuffleID(-1);
}

// Takes the run back by the score module's dividers. With the default floor divider of 2, floor 9
// becomes 4, and floor 1 stays at 1 because the result is never below 1. The new seed gives a
// floor that is climbed again a different starting point for its draw.
void OrlunTournamentModel::Restart() {
  if (storage == nullptr) return;
  if (module != nullptr) {
    const int oldMultiplier = storage->ScoreMultiplier();
    const int oldRound = storage->RoundCurrent();
    storage->SetScoreMultiplier(module->GetMultiplierAfterReset(oldMultiplier));
    storage->SetRoundCurrent(module->GetFloorAfterReset(oldRound));
    storage->SetRoundStarted(storage->RoundCurrent());
    LogWithClassName("Reset Round and orlun seed , multiplier = ", oldMultiplier, " -> ", storage->ScoreMultiplier(),
                     " round = ", oldRound, " -> ", storage->RoundCurrent());
  }
  storage->SetOrlunSeed(storage->GetNewOrlunSeed());
}

}  // namespace Quenfold
