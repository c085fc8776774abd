/*
 * Moves a won tournament round's reward through three stages: the round number is noted when the
 * round stops, the win publishes the reward as a currency update, and the avatar's arrival in the
 * bracket publishes the visual update. The pending amount in lastPiggyBankRewardQuantity links
 * payout and display; opening the shop sets it aside and quitting drops it. Balance reads and
 * writes go to whichever storage announced itself on the bus, and without one they fall back to 0
 * or do nothing.
 */
#include "economy/piggy_bank/piggy_bank_manager.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/exceptions.h"
#include "economy/converters/currency_converter.h"
#include "economy/piggy_bank/piggy_bank_qf_module.h"
#include "economy/piggy_bank/piggy_bank_storage_base.h"
#include "economy/shop_channel.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "navigation/quit_screen_channel.h"
#include "round/game_channel.h"
#include "round/iend_game_result.h"
#include "tournaments/base_tournament_manager.h"
#include "tournaments/itournament.h"
#include "tournaments/tournament_tree_channel.h"

namespace Quenfold {

// The early return leaves the manager with no listeners and no announcement, so no round result or
// storage reaches it.
PiggyBankManager::PiggyBankManager(PiggyBankQFModule* module) : module(module) {
  if (module == nullptr || !module->enabled.AsBool()) return;
  AttachListeners();
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(
      this, [this](auto& e) { tournamentManager = e.Instance(); });
  bus.AddListener<StickyChannel::ProviderRequestAsync<PiggyBankStorageBase>>(
      this, [this](auto& e) { storage = e.Instance(); });
  bus.AddListener<ConverterPiggyToDiamonds::Announcement>(this, [this](auto& e) { converter = e.Instance(); });
  // Announced last, so the listeners are in place before others can get the manager from the bus.
  bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<PiggyBankManager>>(this));
  announced_ = true;
}

PiggyBankManager::~PiggyBankManager() {
  // Sticky events are removed by type, not by instance, so a manager that never announced itself
  // must not remove another's announcement.
  if (announced_) EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<PiggyBankManager>>();
}

const char* PiggyBankManager::GetCurrencyKey() const { throw Exception(customStorageMessage); }

int PiggyBankManager::GetStartingAmount() const { return module->install_quantity.AsInt(); }

int PiggyBankManager::GetPiggyBankPurchaseNumber() { return storage ? storage->PiggyBankPurchaseNumber() : 0; }

void PiggyBankManager::AttachListeners() {
  // The constructor's call resolves to this override, so the base listeners are attached only
  // through this explicit call.
  CurrencyWithTimestampManager::AttachListeners();
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<TournamentTreeChannel::LocalPlayerAvatarAnimationFinished>(
      this, [this](auto& e) { AtTournamentTreePlayerAvatarAnimationFinished(e.positionWhereFinished); });
  // Only the pending display is dropped; the reward itself was already published at payout.
  bus.AddListener<QuitScreenChannel::Quit>(this, [this](auto&) { lastPiggyBankRewardQuantity = 0; });
  bus.AddListener<ShopChannel::ShopModalOpened>(this, [this](auto&) {
    // With 2 pending, opening saves 2 and leaves 0, so a visual update during the shop shows no
    // piggy-bank gain; finishing puts the 2 back.
    lastPiggyBankRewardQuantityBeforeShopOpened = lastPiggyBankRewardQuantity;
    lastPiggyBankRewardQuantity = 0;
  });
  bus.AddListener<ShopChannel::ShopModalFinished>(
      this, [this](auto&) { lastPiggyBankRewardQuantity = lastPiggyBankRewardQuantityBeforeShopOpened; });
  bus.AddListener<GameChannel::StopGame>(this, [this](auto&) { AtRoundStopped(); });
  // A missing result counts as a loss, so nothing is paid.
  bus.AddListener<GameChannel::TheGameHasFinished>(
      this, [this](GameChannel::TheGameHasFinished& e) { AtGameFinished(e.gameResult && e.gameResult->IsAnyWin()); });
}

void PiggyBankManager::CheckAvailableCurrencyFailed() {
  EventBus::Instance().Publish(
      NavigationChannel::Open(std::make_shared<RAVazuruzud::QFNavigationChannel::MagicShopMetaScreen>()));
}

// Without a storage there is no balance to read; 0 keeps the keeper from storing a starting amount.
int PiggyBankManager::GetCurrencyFromStorage() { return storage ? storage->PiggyBankQuantity() : 0; }

bool PiggyBankManager::IsTimestampValid(std::int64_t newTimestamp, std::int64_t currentTimestamp) {
  // With useTimestamp off, a change is accepted whatever its time; otherwise the base rule
  // decides.
  if (!module->useTimestamp.AsBool()) return true;
  return CurrencyWithTimestampManager::IsTimestampValid(newTimestamp, currentTimestamp);
}

void PiggyBankManager::SetCurrencyOnStorage(int quantity) {
  if (storage) storage->SetPiggyBankQuantity(quantity);
}

void PiggyBankManager::AtRoundStopped() {
  // Without a tournament the snapshot is null and 0, which the payout cannot mistake for a running
  // tournament.
  const ITournament* tournament = tournamentManager ? tournamentManager->tournamentModel : nullptr;
  stoppedTournament = tournament;
  stoppedRoundNumber = tournament ? tournament->GetRoundNumber() : 0;
}

void PiggyBankManager::AtGameFinished(bool won) {
  if (won) PayOutPiggyBank();
  // Cleared after a win and a loss alike, so the next game cannot be paid by an old round number.
  stoppedTournament = nullptr;
  stoppedRoundNumber = 0;
}

void PiggyBankManager::PayOutPiggyBank() {
  if (tournamentManager == nullptr || tournamentManager->tournamentModel == nullptr) return;
  const ITournament* tournament = tournamentManager->tournamentModel;
  // If round 2 stopped and the tournament already reports 3, the same tournament pointer selects
  // the saved 2. A different tournament, or no snapshot, falls back to the live round number.
  const int round = tournament == stoppedTournament ? stoppedRoundNumber : tournament->GetRoundNumber();
  const int reward = module->GerRewardForRoundVictory(round);
  // Set before publishing, so a listener of the update that asks for the last reward gets this
  // one. It replaces the pending amount and does not add to it.
  lastPiggyBankRewardQuantity = reward;
  EventBus::Instance().Publish(
      CurrenciesChannel::UpdateCurrencyQuantity<Currency::PiggyBank>(reward, CurrencyUpdateSource::TournamentRoundWin));
}

void PiggyBankManager::AtTournamentTreePlayerAvatarAnimationFinished(platform::Vector3 positionWhereFinished) {
  IEventBus& bus = EventBus::Instance();
  bus.Publish(ShopChannel::CurrencyPackReceived<Currency::PiggyBank>(positionWhereFinished));
  const int newQuantity = GetAvailableCurrency();
  // The reward is already in the balance, so the starting figure is worked out backwards: a
  // balance of 12 with 3 pending runs from 9 to 12. The floor of 0 covers a balance that has since
  // dropped below the reward.
  const int oldQuantity = std::max(newQuantity - lastPiggyBankRewardQuantity, 0);
  bus.Publish(CurrenciesChannel::CurrencyQuantityVisualUpdate<Currency::PiggyBank>(oldQuantity, newQuantity,
                                                                                   CurrencyUpdateSource::TournamentRoundWin));
  // Without this, a further avatar animation would show the same gain again.
  lastPiggyBankRewardQuantity = 0;
}

}  // namespace Quenfold
