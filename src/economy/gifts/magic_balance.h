#pragma once

#include <cstdint>

#include "core/bus/event_bus.h"
#include "economy/currencies_channel.h"

namespace Quenfold {

// The player's magic as its keeper answers it now; no keeper counts as 0.
inline int CurrentMagicBalance() {
  int balance = 0;
  EventBus::Instance().Publish(
      CurrenciesChannel::GetAvailableCurrency<Currency::Magic>([&balance](int quantity, std::int64_t) { balance = quantity; }));
  return balance;
}

}  // namespace Quenfold
