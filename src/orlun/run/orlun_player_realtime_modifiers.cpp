/*
 * Adjusts the local player's AI level from two bus messages: a finished game and a change in the
 * amount of magic. A factory registered at start-up lets the opponent module create this class by
 * its type name.
 */
#include "orlun/run/orlun_player_realtime_modifiers.h"

#include "core/bus/event_bus.h"
#include "economy/currencies_channel.h"
#include "orlun/run/end_game_result_orlun.h"
#include "orlun/run/orlun_tournament_model.h"
#include "round/game_channel.h"
#include "round/players/player_ai_level_helper.h"
#include "tournaments/base_tournament_manager.h"
#include "tournaments/opponents/auto_opponent_qf_module.h"

namespace Quenfold {

namespace {

// The bool exists so that its initializer runs the registration during static initialization.
const bool orlunPlayerRealtimeModifiersRegistered = [] {
  AutoOpponentQFModule::RegisterRealtimeModifiers(OrlunPlayerRealtimeModifiers::kTypeName, [] {
    // release() gives up ownership of the new object, and the unique_ptr to the QFModel base takes
    // it over at once.
    return std::unique_ptr<QFModel>(PlayerRealtimeModifiersBase::Create<OrlunPlayerRealtimeModifiers>().release());
  });
  return true;
}();

}  // namespace

void OrlunPlayerRealtimeModifiers::AddListeners() {
  // The base class adds its own listeners first; leaving this call out would drop them.
  PlayerRealtimeModifiersBase::AddListeners();
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<GameChannel::TheGameHasFinished>(
      this, [this](GameChannel::TheGameHasFinished& e) { AtTheGameHasFinished(e.gameResult); });
  using MagicUpdate = CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Magic>;
  bus.AddListener<MagicUpdate>(this, [this](MagicUpdate& e) {
    // A negative difference means magic was spent: going from 5 to 3 counts, a refill does not,
    // nor does spending outside a round.
    if (localPlayer && e.GetDifference() < 0 && e.source == CurrencyUpdateSource::InGame) {
      PlayerAILevelHelper::UpdatePlayerRealLevelAtUseMagic(*localPlayer);
    }
  });
}

void OrlunPlayerRealtimeModifiers::AtTheGameHasFinished(const std::shared_ptr<IEndGameResult>& result) {
  // The cast gives null for an empty result or one from another kind of game, and both are
  // ignored.
  auto orlun = std::dynamic_pointer_cast<EndGameResultOrlun>(result);
  if (!orlun || !localPlayer) return;
  if (orlun->IsAnyWin()) {
    PlayerAILevelHelper::UpdatePlayerRealLevelAtWon(*localPlayer);
    return;
  }
  const auto* model = tournamentManager ? dynamic_cast<OrlunTournamentModel*>(tournamentManager->tournamentModel) : nullptr;
  // A round that was not won leaves the level alone unless the tournament model reports the run
  // finished with its finale played.
  if (model && model->IsFinishedWithFinalePlayed()) PlayerAILevelHelper::UpdatePlayerRealLevelAtLose_Divide(*localPlayer);
}

}  // namespace Quenfold
