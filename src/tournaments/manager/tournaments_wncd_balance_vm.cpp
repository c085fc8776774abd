/*
 * Shows the ticket balance and keeps it current from bus messages. The manager's announcement
 * supplies the pointer and the first amount, later updates either set the text or start the
 * counting routine, and a received pack stores its position and daily-free flag in inherited
 * fields.
 */
#include "tournaments/manager/tournaments_wncd_balance_vm.h"

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "economy/currencies_channel.h"
#include "economy/shop_channel.h"
#include "tournaments/manager/tournament_without_cooldown_manager.h"

namespace Quenfold {

namespace {
using Ticket = Currency::TournamentWithoutCooldown;
}  // namespace

void TournamentsWNCDBalanceVM::AttachListenersAndGetAmount() {
  eventBus->AddListener<StickyChannel::ProviderRequestAsync<TournamentWithoutCooldownManager>>(this, [this](auto& e) {
    manager = e.Instance();
    // A null instance has been stored by now too, which makes later updates fall back to
    // currentAmount.
    if (manager == nullptr) return;
    currentAmount = manager->GetAvailableFreeTournaments();
    ShowAmount(currentAmount);
  });
  // The keeper subscribed first, so the balance read here already holds the change.
  eventBus->AddListener<CurrenciesChannel::UpdateCurrencyQuantity<Ticket>>(this, [this](auto& e) {
    const int balance = manager != nullptr ? manager->GetAvailableFreeTournaments() : currentAmount;
    // quantity is the change, not the new balance: -1 or 0 sets the text at once, while +10 starts
    // the routine with both the gain and the balance.
    if (e.quantity < 1) {
      currentAmount = balance;
      ShowAmount(balance);
      return;
    }
    StartRoutine(AddToQuantityText(e.quantity, balance, true));
  });
  eventBus->AddListener<ShopChannel::CurrencyPackReceived<Ticket>>(this, [this](auto& e) {
    startPosition = e.packPosition;
    isFromDailyFree = e.withDailyFree;
  });
}

void TournamentsWNCDBalanceVM::AnimationForIconsFinished() {
  eventBus->Publish(ShopChannel::CurrencyAnimationFinished<Ticket>());
}

}  // namespace Quenfold
