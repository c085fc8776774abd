/*
 * Runs the Orlun climb between the event bus and the player's storage. StartTournamentOrNextRound
 * makes a round model, lets it choose the deal and announces what is new; AtGameFinished hands the
 * result to that model, publishes the round end and then either closes the run or banks the
 * round's score. Floor, multiplier, seed and scores live in the storage, which arrives by event
 * after construction, so the score methods check it for null. The model is replaced between
 * rounds, and tournamentModel is a plain pointer to the one modelAsOrlun_ owns.
 */
#include "orlun/run/orlun_tournament_manager.h"

#include <algorithm>
#include <string>

#include "account/dxl/dxl_document.h"
#include "account/dxl_event_channel.h"
#include "account/user_manager.h"
#include "basement/basement_channel.h"
#include "board/model/board_v2_channel.h"
#include "board/model/solitaire_board_model.h"
#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/logger.h"
#include "orlun/base/orlun_json.h"
#include "orlun/run/end_game_result_orlun.h"
#include "orlun/run/orlun_tournament_model.h"
#include "orlun/score/orlun_points.h"
#include "orlun/score/orlun_score_qf_module.h"
#include "orlun/storage/player_storage_orlun_base.h"
#include "round/deals/shuffle_manager.h"
#include "round/game/game_klondike_base.h"
#include "round/game_channel.h"
#include "round/levels/module_settings.h"
#include "round/players/player.h"
#include "tournaments/navigation_channel_tournament.h"
#include "tournaments/tournament_channel.h"
#include "tournaments/tournament_type.h"

namespace Quenfold {

OrlunTournamentManager::OrlunTournamentManager() {
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<GameChannel::StartGame>(this, [this](GameChannel::StartGame&) { AtGameStarted(); });
  bus.AddListener<GameChannel::TheGameHasFinished>(
      this, [this](GameChannel::TheGameHasFinished& e) { AtGameFinished(e.gameResult); });
  bus.AddListener<DxlEventChannel::NewIdentity>(this, [this](DxlEventChannel::NewIdentity& e) { AtNewIdentity(e.newDocument); });
  bus.AddListener<StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>>(
      this, [this](StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>& e) { storage = e.Instance(); });
  bus.AddListener<BasementChannel::StartBasementTransition>(
      this, [this](BasementChannel::StartBasementTransition&) { InitTournamentModels(); });
  scoreModule = &ModuleSettings<OrlunScoreQFModule>();
  // Without a user manager localPlayer stays null, and the deal is then chosen as for level 0.
  if (UserManager::HasInstance()) localPlayer = UserPlayerOf(UserManager::Instance());
  InitTournamentModels();
  // Announced last, so whoever receives the manager finds a round model already in place.
  bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(this));
  bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<IOrlunLeaderboardRun>>(this));
}

// The sticky events carry a pointer to this manager; left on the bus, they would hand it to later
// subscribers after its destruction.
OrlunTournamentManager::~OrlunTournamentManager() {
  EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>();
  EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<IOrlunLeaderboardRun>>();
}

std::int64_t OrlunTournamentManager::LeaderboardScore() { return storage != nullptr ? storage->ScoreCurrentMemory() : 0; }

bool OrlunTournamentManager::InHallOfFame() { return storage != nullptr && storage->HallOfFameTournament(); }

void OrlunTournamentManager::SetInHallOfFame(bool value) {
  if (storage != nullptr) storage->SetHallOfFameTournament(value);
}

// The score goes first, then the model's own restart. The plain Orlun model's RestartForHOF is
// empty, so there floor and multiplier stay as they are.
void OrlunTournamentManager::ResetForHallOfFame() {
  ResetForHOF();
  if (modelAsOrlun_ != nullptr) modelAsOrlun_->RestartForHOF();
}

void OrlunTournamentManager::InitTournamentModels() {
  // Cleared before the assignment below destroys the old model, so the plain pointer never refers
  // to a dead one.
  tournamentModel = nullptr;
  modelAsOrlun_ = basementModelMaker ? basementModelMaker() : nullptr;
  if (!modelAsOrlun_) modelAsOrlun_ = std::make_unique<OrlunTournamentModel>();
  tournamentModel = modelAsOrlun_.get();
}

void OrlunTournamentManager::StartTournamentOrNextRound(ShuffleManager& shuffleManager) {
  // The last round's result is spent once the next one is being set up: a set-up that fails and
  // closes its screen must not send the Orlun screen up to the next floor a second time.
  lastGameResult.reset();
  InitTournamentModels();
  OrlunTournamentModel& model = *modelAsOrlun_;
  model.Init(shuffleManager, localPlayer);
  // The model's floor: the basement keeps its own.
  const int floor = model.GetRoundNumber();
  // Read before SetRoundStarted below changes it. With floor 5, a stored 5 continues the round and
  // announces nothing, a stored 4 announces the round only, and 0 announces both the tournament
  // and the round.
  const int started = model.GetRoundStarted();
  if (started != 0) {
    model.SetRoundContinued(started == floor);
  } else {
    model.SetRoundContinued(false);
    LogWithClassName("Tournament Started");
    EventBus::Instance().Publish(TournamentChannel::TournamentStarted(TournamentType::Orlun));
  }
  if (started < floor) {
    LogWithClassName("Round Started");
    EventBus::Instance().Publish(NavigationChannelTournament::TournamentRoundStart());
    model.SetRoundStarted(floor);
  }
  LogWithClassName("Orlun seed : ", "OrlunTournamentModel", " seed: ", model.GetOrlunSeed(), " Round : ", floor,
                   " shuffleID : ", model.shuffleModel.value, " shuffleScenario : ", model.shuffleModel.scenario,
                   " aiLevel : ", localPlayer ? localPlayer->GetLevel(true) : 0);
  // Listeners share a constant copy of the deal, which stays valid when the next round replaces
  // the model.
  DebugChannel::ShuffleModelData data;
  data.value = std::make_shared<const ShuffleModel>(model.shuffleModel);
  EventBus::Instance().Publish(data);
}

ShuffleModel OrlunTournamentManager::GetCurrentShuffle() const { return modelAsOrlun_->shuffleModel; }

std::shared_ptr<IEndGameResult> OrlunTournamentManager::GetGameResult() { return lastGameResult; }

void OrlunTournamentManager::AtGameFinished(const std::shared_ptr<IEndGameResult>& gameResult) {
  // The cast gives null both for a null result and for one of another type, so one check covers
  // the two.
  auto result = std::dynamic_pointer_cast<EndGameResultOrlun>(gameResult);
  if (!result) {
    // A missing result or one of another game leaves the run unchanged.
    lastGameResult.reset();
    Logger::Error(kOtherResultMessage);
    return;
  }
  lastGameResult = result;
  // Applied before the round end is published, so its listeners read the new floor and multiplier
  // from storage. It also sets the model's lastResult, which the finish check below reads. The
  // event takes the level from the result because the stored floor has already moved.
  modelAsOrlun_->AfterRoundFinish(result);
  EventBus::Instance().Publish(NavigationChannelTournament::TournamentRoundEnd(result, result->level, tournamentModel));
  if (modelAsOrlun_->IsFinishedWithFinalePlayed()) {
    // A lost basement floor keeps the Orlun score: the basement applies its own loss.
    if (modelAsOrlun_->GetTournamentType() != TournamentType::Basement) Reset();
    EventBus::Instance().Publish(TournamentChannel::TournamentEnded(false));
    // The Orlun model's Restart has just marked its new floor as started; 0 replaces that, so the
    // next set-up announces a new tournament.
    modelAsOrlun_->SetRoundStarted(0);
  } else {
    UpdateScoreLifetimeSum();
  }
}

// Applies one score rule to both stored scores. With a cached score of 900, a memory score of 1001
// and the hall-of-fame divider at 2, the larger, 1001, becomes 500 in both; the rule behind Reset
// gives 0 whatever the score. The board event carries the memory score from before the change as
// its old value.
void OrlunTournamentManager::ResetScore(std::int64_t (OrlunScoreQFModule::*rule)(std::int64_t) const) {
  if (storage == nullptr) return;
  const std::int64_t oldScore = storage->ScoreCurrentMemory();
  const std::int64_t current = std::max(storage->ScoreCurrentCache(), storage->ScoreCurrentMemory());
  const std::int64_t newScore = (scoreModule->*rule)(current);
  storage->SetScoreCurrentCache(newScore);
  storage->SetScoreCurrentMemory(newScore);
  // The running round's board shows the new score.
  if (GameKlondikeBase* game = GameKlondikeBase::Instance()) {
    BoardV2::SolitaireBoardModel* board = game->GetUserBoard();
    if (board && board->myBus) {
      board->myBus->Publish(
          BoardV2Channel::ScoreUpdateEvent(storage->ScoreCurrentMemory(), oldScore, board->player, nullptr, false));
    }
  }
  UpdateScoreLifetimeSum();
}

void OrlunTournamentManager::Reset() { ResetScore(&OrlunScoreQFModule::GetScoreAfterReset); }

void OrlunTournamentManager::ResetForHOF() { ResetScore(&OrlunScoreQFModule::GetScoreAfterHOFReset); }

// Moves the round's score into the lifetime sum. Zeroing it afterwards keeps a repeated call, as
// in AtNewIdentity after Reset, from counting the same points twice.
void OrlunTournamentManager::UpdateScoreLifetimeSum() {
  if (storage == nullptr) return;
  storage->SetScoreLifetimeSumCache(
      OrlunPoints::Add(storage->ScoreLifetimeSumCache(), storage->ScoreThisRound(), "lifetime score"));
  storage->SetScoreThisRound(0);
}

void OrlunTournamentManager::AtNewIdentity(const DXLDocument* newDocument) {
  if (newDocument == nullptr) return;
  const Json* custom = newDocument->projectCustomDataFields();
  const bool hasSeed = custom && custom->is_object() && custom->contains("orlun_seed") &&
                       OrlunJson::Number((*custom)["orlun_seed"], 0) != 0;
  // A non-zero seed means the identity brings a run of its own, and a new user keeps the current
  // one. For the rest, the score is reset and the model restarts floor, multiplier and seed.
  if (hasSeed || newDocument->isNewUser) return;
  Reset();
  UpdateScoreLifetimeSum();
  modelAsOrlun_->Restart();
}

}  // namespace Quenfold
