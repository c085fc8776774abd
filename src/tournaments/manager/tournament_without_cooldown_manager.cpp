/*
 * Keeps a ticket count in the player prefs and serves it over the event bus. Start subscribes to
 * the currency messages and then announces the manager; the handlers go back to the stored value,
 * so no second copy can drift from it. The debug behaviour changes the balance by publishing the
 * update message, which the manager's own listener then applies.
 */
#include "tournaments/manager/tournament_without_cooldown_manager.h"

#include <algorithm>
#include <memory>

#include "core/bus/announced_provider.h"
#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/qf_player_prefs.h"
#include "core/time/date_time_util.h"
#include "core/time/timestamp_manager.h"
#include "economy/currencies_channel.h"
#include "platform/system/application.h"

namespace Quenfold {

namespace {
using Ticket = Currency::TournamentWithoutCooldown;
}  // namespace

TournamentWithoutCooldownManager::~TournamentWithoutCooldownManager() {
  // The sticky announcement is withdrawn only while it names this object, so destroying one
  // manager leaves another one's announcement in place.
  if (AnnouncedProvider<TournamentWithoutCooldownManager>() == this) {
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<TournamentWithoutCooldownManager>>();
  }
}

int TournamentWithoutCooldownManager::GetAvailableFreeTournaments() const {
  if (!QFPlayerPrefs::HasKey(kQuantityKey)) QFPlayerPrefs::SetPref(kQuantityKey, 0);
  return std::max(0, QFPlayerPrefs::GetPref(kQuantityKey, 0));
}

void TournamentWithoutCooldownManager::AddFreeTournaments(int quantity) {
  // Summed in a wider type so it cannot overflow before the clamp: 3 tickets and a quantity of -10
  // store 0, and a sum above INT32_MAX stores INT32_MAX.
  const long long sum = static_cast<long long>(GetAvailableFreeTournaments()) + quantity;
  QFPlayerPrefs::SetPref(kQuantityKey, static_cast<int>(std::clamp<long long>(sum, 0, INT32_MAX)));
}

std::int64_t TournamentWithoutCooldownManager::GetCurrentTimestamp() const {
  return TimestampManager::HasInstance() ? TimestampManager::Instance().GetServerTimestamp() : DateTimeUtil::GetUnixTimestamp();
}

void TournamentWithoutCooldownManager::Start() {
  QFBehaviour::Start();
  eventBus->AddListener<CurrenciesChannel::CheckAvailableCurrency<Ticket>>(this, [this](auto& e) {
    if (e.callback) e.callback(CheckAvailableFreeTournaments());
  });
  eventBus->AddListener<CurrenciesChannel::UpdateCurrencyQuantity<Ticket>>(this, [this](auto& e) {
    AddFreeTournaments(e.quantity);
    if (e.callback) e.callback(GetAvailableFreeTournaments(), GetCurrentTimestamp());
  });
  eventBus->AddListener<CurrenciesChannel::GetAvailableCurrency<Ticket>>(this, [this](auto& e) {
    if (e.callback) e.callback(GetAvailableFreeTournaments(), GetCurrentTimestamp());
  });
  // This message is not typed by currency, so the handler must check the name and stay silent for
  // the others.
  eventBus->AddListener<CurrenciesChannel::GetAvailableCurrencyByName>(this, [this](auto& e) {
    if (e.currency == CurrencyName::TournamentWithoutCooldown && e.callback) {
      e.callback(GetAvailableFreeTournaments(), GetCurrentTimestamp());
    }
  });
  // Announced last, so whoever reacts to it finds the listeners above already in place.
  eventBus->Publish(std::make_shared<StickyChannel::ProviderRequestAsync<TournamentWithoutCooldownManager>>(this));
}

void TournamentWithoutCooldownDebug::Start() {
  if (!platform::Application::IsDebugBuild()) return;
  QFBehaviour::Start();
  auto add = [](int quantity) {
    return [quantity] {
      EventBus::Instance().Publish(CurrenciesChannel::UpdateCurrencyQuantity<Ticket>(quantity, CurrencyUpdateSource::Debug));
    };
  };
  using Add = DebugChannel::AddDebugFunction;
  // Clearing relies on the floor at 0: a balance of up to 10000000 becomes 0.
  eventBus->Publish(Add("TWNCD/Clear TWNCD", add(-10000000)));
  eventBus->Publish(Add("TWNCD/TWNCD +1", add(1)));
  eventBus->Publish(Add("TWNCD/TWC +10", add(10)));
}

}  // namespace Quenfold
