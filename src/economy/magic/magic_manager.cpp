#include "economy/magic/magic_manager.h"

#include <algorithm>
#include <memory>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "economy/currencies_channel.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "platform/frame/clock.h"

namespace Quenfold {

MagicManager::MagicManager(int startingAmount)
    : balance_(std::max(0, startingAmount)), timestamp_(platform::Clock::UnixNow()) {
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<CurrenciesChannel::CheckAvailableCurrency<Currency::Magic>>(this, [this](auto& e) {
    const bool available = balance_ > 0;
    if (!available) {
      EventBus::Instance().Publish(
          NavigationChannel::Open(std::make_shared<RAVazuruzud::QFNavigationChannel::MagicShopMetaScreen>()));
    }
    if (e.callback) e.callback(available);
  });
  bus.AddListener<CurrenciesChannel::GetAvailableCurrency<Currency::Magic>>(this, [this](auto& e) {
    if (e.callback) e.callback(balance_, timestamp_);
  });
  bus.AddListener<CurrenciesChannel::UpdateCurrencyQuantity<Currency::Magic>>(this, [this](auto& e) {
    const int oldValue = balance_;
    balance_ = std::max(0, balance_ + e.quantity);
    timestamp_ = platform::Clock::UnixNow();
    CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Magic> updated(oldValue, balance_, e.source);
    EventBus::Instance().Publish(updated);
    if (e.callback) e.callback();
  });
  bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<MagicManager>>(this));
}

MagicManager::~MagicManager() {
  // Late subscribers must not receive a keeper that is gone.
  EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<MagicManager>>();
  RemoveListenersFromAllBuses();
}

}  // namespace Quenfold
