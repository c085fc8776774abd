#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "core/bus/game_event.h"

namespace Quenfold {

class CurrencyPackage;
class IProductProvider;

// How a purchase step ended. Products grant their content for success and skippedFlow only.
enum class PurchaseResult : std::int32_t { success = 0, canceled = 1, failed = 2, notValid = 3, skippedFlow = 4 };

inline const char* ToString(PurchaseResult result) {
  switch (result) {
    case PurchaseResult::success: return "success";
    case PurchaseResult::canceled: return "canceled";
    case PurchaseResult::failed: return "failed";
    case PurchaseResult::notValid: return "notValid";
    case PurchaseResult::skippedFlow: return "skippedFlow";
  }
  return "Unknown";
}

// The store's transaction of one purchase.
struct PurchaseResponse {
  explicit PurchaseResponse(std::string orderId) : orderId(std::move(orderId)) {}
  std::string orderId;
};

// The purchase messages of the master bus; the store layer publishes and answers them.
struct IAPChannel : GameEvent {
  static constexpr const char* channelName = "GameChannel";

  struct PackagesReady;
  struct PackagesStatus;
  struct PurchaseStart;
  struct PurchaseEnd;
};

// The store's prices are now in the packages.
struct IAPChannel::PackagesReady : IAPChannel {
  explicit PackagesReady(IProductProvider* productProvider) : productProvider(productProvider) {}
  IProductProvider* productProvider;
};

// Asks for the callback as soon as the store packages are loaded, at once when they are; one
// pending callback per sender.
struct IAPChannel::PackagesStatus : IAPChannel {
  using ReadyCallback = std::function<void()>;
  PackagesStatus(const void* sender, ReadyCallback callback) : sender(sender), callback(std::move(callback)) {}
  const void* sender;
  ReadyCallback callback;
};

// Start buying this package.
struct IAPChannel::PurchaseStart : IAPChannel {
  explicit PurchaseStart(CurrencyPackage* package) : package(package) {}
  CurrencyPackage* package;
};

// The end of any purchase; packages outside the store carry no response.
struct IAPChannel::PurchaseEnd : IAPChannel {
  PurchaseEnd(CurrencyPackage* package, PurchaseResult result, std::optional<PurchaseResponse> response = {})
      : package(package), result(result), response(std::move(response)) {}
  CurrencyPackage* package;
  PurchaseResult result;
  std::optional<PurchaseResponse> response;
};

}  // namespace Quenfold
