/*
 * Keeps a basement round in step with the stored power, using bus events for the start, the shop
 * and the end of the round. Light cards and penalties change the health points in storage, and
 * reaching zero pauses the game and opens the refill shop. When that shop closes, the round either
 * resumes or ends as lost for power. The finished round is then saved, or the storage is reset
 * first if its event is over. A winning result is held from the restore request until the recharge
 * uses it up.
 */
#include "basement/board/basement_power.h"

#include "basement/basement_channel.h"
#include "basement/board/basement_tutorial.h"
#include "basement/power/power_shop_model.h"
#include "basement/storage/basement_player_storage.h"
#include "board/aids/auto_win_board_v2.h"
#include "board/model/board_channel.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "economy/shop_channel.h"
#include "events/dashboard_event.h"
#include "events/dashboard_events_bundles.h"
#include "events/dashboard_events_manager.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/basement_navigation_channel.h"
#include "round/game_channel.h"
#include "round/iend_game_result.h"
#include "round/result_type.h"
#include "tournaments/navigation_channel_tournament.h"
#include "ui/ftue_storage.h"

namespace Quenfold {

namespace {

using PowerLight = BoardV2::LightCard::LightType;
using PowerSteps = BasementPlayerStorage::FTUESteps;

// Tells whether a storage exists, not whether it is active; callers that need an active basement
// test that themselves.
BasementPlayerStorage* PowerStorage() {
  return BasementPlayerStorage::HasInstance() ? &BasementPlayerStorage::Instance() : nullptr;
}

// Handlers do nothing while a storage exists outside an active basement.
bool PowerIdle() {
  // With no storage at all this is false, so the handlers test the pointer as well.
  const BasementPlayerStorage* storage = PowerStorage();
  return storage != nullptr && !storage->IsActive();
}

BasementTutorial* PowerTutorial() { return dynamic_cast<BasementTutorial*>(BasementTutorialManager::Instance()); }

}  // namespace

BasementPower::BasementPower() {
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<GameChannel::StartGame>(this, [this](GameChannel::StartGame& e) {
    gameStarted = true;
    boardBus = e.boardBus;
    // GetLocalPlayer is asked only when the event carries players; otherwise the round has no
    // local player.
    localPlayer = e.players.empty() ? nullptr : e.GetLocalPlayer();
    AtStartGame();
  });
  bus.AddListener<GameChannel::StopGame>(this, [this](GameChannel::StopGame&) { gameStarted = false; });
  bus.AddListener<NavigationChannelTournament::TournamentRoundEnd>(
      this, [this](NavigationChannelTournament::TournamentRoundEnd& e) { AtTheGameHasFinished(e.result.get()); });
  // The pointer stays null until the provider answers, so each use tests it first.
  bus.AddListener<StickyChannel::ProviderRequestAsync<IFtueStorage>>(
      this, [this](StickyChannel::ProviderRequestAsync<IFtueStorage>& e) { ftueStorage = e.Instance(); });
  bus.AddListener<BasementChannel::RestorePlayerPower>(this, [this](BasementChannel::RestorePlayerPower& e) {
    // Kept so that CanChargeBattery can be called with null later, until RegeneratePowerAfterWin
    // drops it.
    lastGameResult = e.gameResult;
    // Copied out of the event because the delayed calls run after this handler has returned.
    std::function<void()> callback = e.callback;
    if (lastGameResult && lastGameResult->IsAnyWin() && CanChargeBattery(lastGameResult.get())) {
      // The menu bar plays the charge on the message, then the round goes on.
      DelayedCall(0.1f, [this, callback] {
        EventBus::Instance().Publish(std::make_shared<BasementChannel::UpdatePowerFromCharger>());
        // A charge delays the caller's callback by about 2.1 seconds in all; without a charge it
        // runs at once.
        DelayedCall(2.0f, [callback] {
          if (callback) callback();
        });
      });
      return;
    }
    if (callback) callback();
  });
  bus.AddListener<ShopChannel::ShopModalFinished>(
      this, [this](ShopChannel::ShopModalFinished& e) { AtShopModalFinished(e.shopModel, e.userPurchased); });
  SetInstance(this);
}

BasementPower::~BasementPower() {
  // Clears the instance only while it is still this object, so a newer one stays registered.
  if (InstanceOrNull() == this) SetInstance(nullptr);
}

// Applies the card's effect to the storage. An invalid card gives nothing, and the card itself is
// left unchanged here. Lamps, chargers and generator parts are counted for the round, while
// batteries just add power.
void BasementPower::ConsumeLightCard(BoardV2::LightCard& card) {
  BasementPlayerStorage* storage = PowerStorage();
  if (!card.IsValid() || storage == nullptr) return;
  switch (card.lightType) {
    case PowerLight::Battery:
      storage->SetHealthPoints(storage->GetHealthPoints() + storage->GetHealthPointsFromItem());
      break;
    case PowerLight::Charger:
      AddItemUnlockedCurrentRound(card.lightType);
      storage->SetChargerUnlocked(true);
      break;
    case PowerLight::Lamp:
      AddItemUnlockedCurrentRound(card.lightType);
      storage->SetHealthPoints(storage->GetMaxHealthPoints());
      break;
    case PowerLight::Generator: {
      AddItemUnlockedCurrentRound(card.lightType);
      storage->SetGeneratorParts(storage->GetGeneratorParts() + 1);
      // The last part passes the checkpoint whenever it is not yet passed, whatever step the
      // tutorial reached: a later run whose tutorial was not repeated completes its event too.
      if (storage->GetGeneratorParts() < storage->GetMaxGeneratorParts() || storage->GetPassedCheckpoint()) break;
      // Decided once, before the step moves to GeneratorFixed, so both step updates follow the
      // same answer.
      const bool teaching = ftueStorage != nullptr &&
                            ftueStorage->GetStepFor(BasementTutorial::kFlow) <= static_cast<int>(PowerSteps::GeneratorPartFound);
      if (teaching) ftueStorage->SetStepFor(static_cast<int>(PowerSteps::GeneratorFixed), BasementTutorial::kFlow, false);
      // Set before the event goes out, so its listeners already find the checkpoint passed.
      storage->SetPassedCheckpoint(true);
      EventBus::Instance().Publish(std::make_shared<BasementChannel::GeneratorFixed>());
      if (teaching) ftueStorage->SetStepFor(static_cast<int>(PowerSteps::CheckpointUnlocked), BasementTutorial::kFlow, false);
      break;
    }
  }
}

void BasementPower::ApplyPenalty() {
  BasementPlayerStorage* storage = PowerStorage();
  if (storage == nullptr || myBoard == nullptr || !myBoard->managers) return;
  const BoardV2::AutoWinBoardV2* autoWin = myBoard->managers->GetComponent<BoardV2::AutoWinBoardV2>();
  // A running auto win costs no power, and a loss of 0 neither writes the storage nor opens the
  // shop.
  if (autoWin == nullptr || autoWin->isRunning() || storage->powerLoss() == 0) return;
  // OpenRefillShop looks for exactly 0, so the shop can open here only if the stored value then
  // reads 0.
  storage->SetHealthPoints(storage->GetHealthPoints() - storage->powerLoss());
  OpenRefillShop(false);
}

void BasementPower::OpenRefillShop(bool atStart) {
  const BasementPlayerStorage* storage = PowerStorage();
  if (storage == nullptr || (!atStart && !gameStarted) || storage->GetHealthPoints() != 0) return;
  // Only the empty-power popup that is due holds the shop back (it ends the round itself); a round
  // never stays at zero power with neither.
  if (BasementTutorial* tutorial = PowerTutorial(); tutorial != nullptr && tutorial->IsEventFTUEEnabled() &&
                                                     !tutorial->PowerFTUEComplete() && tutorial->ShouldShowPowerTutorial()) {
    // At zero power the popup is due only when the saved power step is 2. With step 0 or 1 this
    // branch is not taken and the shop opens.
    return;
  }
  IEventBus& bus = EventBus::Instance();
  bus.Publish(std::make_shared<BasementChannel::UpdatePowerVisually>(false));
  // The pause takes effect before the delay, so the game does not run on during the 0.3 seconds
  // before the shop appears at the start.
  bus.Publish(std::make_shared<GameChannel::PauseGame>());
  DelayedCall(atStart ? 0.3f : 0.0f, [] {
    EventBus::Instance().Publish(
        std::make_shared<NavigationChannel::Open>(std::make_shared<BasementNavigationChannel::PowerShopMetaScreen>()));
  });
}

void BasementPower::AtStartGame() {
  BasementPlayerStorage* storage = PowerStorage();
  if (storage == nullptr || !storage->IsActive()) return;
  // Found items count for one round, so the last round's counts go before play begins.
  currentRoundItems.clear();
  storage->SaveAndSync();
  OpenRefillShop(true);
}

// Shops of another kind and power shops opened by hand leave the round alone. For the rest, a
// purchase that leaves power above 0 resumes the game. A first shop closed without a purchase
// waits for the second offer if that is valid. Every other outcome ends the round.
void BasementPower::AtShopModalFinished(const std::shared_ptr<QFIAP::ShopModel>& shop, bool userPurchased) {
  BasementPlayerStorage* storage = PowerStorage();
  if (PowerIdle() || storage == nullptr) return;
  const auto* power = dynamic_cast<const PowerShopModel*>(shop.get());
  if (power == nullptr || power->openedManually) return;
  if (userPurchased) {
    if (storage->GetHealthPoints() > 0) {
      EventBus::Instance().Publish(std::make_shared<GameChannel::ResumeGame>());
      return;
    }
    Logger::DebugException(Exception("Shop for refill closed but battery is still 0!"));
  } else if (!power->isSecondModal &&
             storage->IsSecondPowerShopvalid(HasFoundItemThisRound(BasementInventoryItem::Generator))) {
    return;  // the screen flow shows the second offer next
  }
  EndRoundForLostPower();
}

void BasementPower::EndRoundForLostPower() {
  // The board's own bus is preferred, with the one from StartGame as the fallback. With neither,
  // nothing is published.
  std::shared_ptr<IEventBus> bus = myBoard != nullptr && myBoard->myBus ? myBoard->myBus : boardBus;
  if (bus) bus->Publish(std::make_shared<BoardChannel::UserFinishedGame>(localPlayer, false, true, ResultType::LosePower));
}

void BasementPower::AtTheGameHasFinished(const IEndGameResult* result) {
  BasementPlayerStorage* storage = PowerStorage();
  if (PowerIdle() || storage == nullptr) return;
  const DashboardEventsManager* events = storage->EventsManager();
  const DashboardEvent* event = events != nullptr ? events->GetActiveEvent() : nullptr;
  const bool lost = result != nullptr && (result->IsAnyLose() || result->GetResult() == ResultType::LosePower);
  // The active event can have a status other than Active. A round lost in that state clears the
  // run, whereas a won round keeps it.
  if (lost && event != nullptr && DashboardEventsBundles::IsBasementEvent(event->functionalityBundle) &&
      events->GetActiveEventStatus() != DashboardEvent::Status::Active) {
    Logger::Info("Resetting player storage because finished basement round outside of event!");
    storage->Reset();
  }
  storage->SaveAndSync();
}

// A null result stands for the last one kept. With 60 of 100 points and the charger unlocked, a
// win in round 1 gives false and a win in round 2 gives true.
bool BasementPower::CanChargeBattery(const IEndGameResult* gameResult) {
  if (gameResult == nullptr) gameResult = lastGameResult.get();
  const BasementPlayerStorage* storage = PowerStorage();
  if (storage == nullptr || !storage->IsActive()) return false;
  return storage->GetHealthPoints() != storage->GetMaxHealthPoints() && storage->GetRound() > 1 &&
         storage->GetChargerUnlocked() && gameResult != nullptr && gameResult->IsAnyWin();
}

void BasementPower::RegeneratePowerAfterWin() {
  BasementPlayerStorage* storage = PowerStorage();
  if (storage == nullptr || !storage->IsActive()) return;
  storage->SetHealthPoints(storage->GetHealthPoints() + storage->GetHealthPointRegeneration());
  // Dropping the result means a later call with null cannot charge again for the same win.
  lastGameResult.reset();
}

bool BasementPower::HasFoundItemThisRound(BasementInventoryItem item) const {
  PowerLight type = PowerLight::Lamp;
  switch (item) {
    case BasementInventoryItem::Lamp: type = PowerLight::Lamp; break;
    case BasementInventoryItem::Generator: type = PowerLight::Generator; break;
    case BasementInventoryItem::Charger: type = PowerLight::Charger; break;
    // Items without a light card type here are never reported as found.
    default: return false;
  }
  // A lookup by find leaves the map unchanged, and a missing entry means none were found.
  auto found = currentRoundItems.find(type);
  return found != currentRoundItems.end() && found->second > 0;
}

}  // namespace Quenfold
