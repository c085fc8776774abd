#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "core/bus/game_event.h"

namespace Quenfold {

class CurrencyPackage;

// Stand-in: how a purchase ended; the store layer grows the purchase flow around it.
enum class PurchaseResult : std::int32_t { success = 0, canceled = 1, failed = 2, notValid = 3, skippedFlow = 4 };

// Stand-in: the purchase messages of the master bus; the store layer grows the channel.
struct IAPChannel : GameEvent {
  struct PurchaseEnd;
};

// The end of any purchase.
struct IAPChannel::PurchaseEnd : IAPChannel {
  PurchaseEnd(CurrencyPackage* package, PurchaseResult result, std::string response = {})
      : package(package), result(result), response(std::move(response)) {}
  CurrencyPackage* package;
  PurchaseResult result;
  std::string response;
};

}  // namespace Quenfold
