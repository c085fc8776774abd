/*
 * Carries one store purchase: the product's sku and the two callbacks that report how it went.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "economy/iap_channel.h"

namespace Quenfold::QFIAP {

using PurchaseFinishedAndValidatedCallback = std::function<void(PurchaseResult, std::optional<PurchaseResponse>)>;
using PurchaseFinishedCallback = std::function<void(PurchaseResult, std::optional<PurchaseResponse>)>;

// The purchase in progress: `finished` grants (only a success consumes), `finishedAndValidated`
// ends it.
struct PurchaseRequest {
  // Both callbacks have the same signature, so swapped arguments compile: the one that ends the
  // purchase comes first, the granting one second.
  PurchaseRequest(std::string sku, PurchaseFinishedAndValidatedCallback finishedAndValidated,
                  PurchaseFinishedCallback finished)
      : sku(std::move(sku)), finishedAndValidated(std::move(finishedAndValidated)), finished(std::move(finished)) {}
  std::string sku;
  PurchaseFinishedAndValidatedCallback finishedAndValidated;
  PurchaseFinishedCallback finished;
};

}  // namespace Quenfold::QFIAP
