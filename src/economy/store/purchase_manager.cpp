/*
 * Routes a purchase from its start event to the flow that fits the package: a rewarded ad, a free
 * grant one frame later, or the store through IAPLayer. For store packages it supplies the
 * callbacks that grant the package and announce the end. It also holds the callbacks of those who
 * ask for the packages before they are loaded, and calls them once InitReady runs.
 */
#include "economy/store/purchase_manager.h"

#include <exception>

#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "economy/currency_package.h"
#include "economy/irewarded_ad_package.h"
#include "economy/packages/currency_assets.h"
#include "economy/store/iap_layer.h"

namespace Quenfold::QFIAP {

PurchaseManager::PurchaseManager() {
  EventBus::Instance().AddListener<IAPChannel::PurchaseStart>(this, [this](IAPChannel::PurchaseStart& e) { AtPurchaseStart(e); });
  EventBus::Instance().AddListener<IAPChannel::PackagesStatus>(this, [this](IAPChannel::PackagesStatus& e) { AtPackagesStatus(e); });
}

void PurchaseManager::InitReady() {
  // Listeners of the event hear of the packages before the waiting callbacks run.
  EventBus::Instance().Publish(IAPChannel::PackagesReady(&CurrencyAssets::Instance()));
  AtPackagesReady();
}

void PurchaseManager::AtPackagesReady() {
  // A callback that throws stops the calls; the rest wait for the next load.
  for (auto& [sender, callback] : _delegates) {
    if (callback) callback();
  }
  _delegates.clear();
}

void PurchaseManager::AtPackagesStatus(IAPChannel::PackagesStatus& e) {
  if (IAPLayer::Instance().GetState() == IAPLayer::IAPState::packagesLoaded) {
    if (e.callback) e.callback();
    return;
  }
  for (auto& [sender, callback] : _delegates) {
    // One callback is kept per sender: asking again replaces the earlier one, so a sender is not
    // called twice.
    if (sender == e.sender) {
      callback = e.callback;
      return;
    }
  }
  _delegates.emplace_back(e.sender, e.callback);
}

// Both callbacks keep the bare pointer, so the package must outlive the request.
PurchaseRequest PurchaseManager::GetPurchaseRequest(CurrencyPackage* package) {
  return PurchaseRequest(
      package->sku,
      [package](PurchaseResult result, std::optional<PurchaseResponse> response) {
        EventBus::Instance().Publish(IAPChannel::PurchaseEnd(package, result, std::move(response)));
      },
      [package](PurchaseResult result, std::optional<PurchaseResponse>) {
        // Any result other than canceled or failed consumes the package.
        if (result != PurchaseResult::canceled && result != PurchaseResult::failed) package->Consume(result);
      });
}

void PurchaseManager::AtPurchaseStart(IAPChannel::PurchaseStart& e) {
  CurrencyPackage* package = e.package;
  if (package == nullptr) return;
  // A package that is free or not sold by the store never reaches IAPLayer.
  if (!package->IsStorePackage() || package->IsFree()) {
    // The ad's end ends the purchase; only a paid-out ad grants.
    if (auto* rewarded = dynamic_cast<IRewardedAdPackage*>(package)) {
      rewarded->WatchAd();
      return;
    }
    StartRoutine(PurchaseEndWithDelayForFreePackages(package));
    return;
  }
  IAPLayer::Instance().DoPurchase(GetPurchaseRequest(package));
}

platform::Routine PurchaseManager::PurchaseEndWithDelayForFreePackages(CurrencyPackage* package) {
  // Waits a frame, so the end is not published while the start event is still being handled.
  co_await platform::NextFrame();
  package->Consume(PurchaseResult::skippedFlow);
  // Published after Consume, so listeners find the package already granted.
  EventBus::Instance().Publish(IAPChannel::PurchaseEnd(package, PurchaseResult::skippedFlow));
}

}  // namespace Quenfold::QFIAP
