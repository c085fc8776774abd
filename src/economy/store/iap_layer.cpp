/*
 * Stands between the game's purchase code and the platform store. Init starts the store, loaded
 * products put their prices on the packages, and SetState announces when buying may begin.
 * DoPurchase then lets one purchase at a time through, and the two completion handlers route the
 * result back to the callbacks of the matching request. The sku of a started purchase is kept in
 * the preferences, so that a restarted game can still pick up its end.
 */
#include "economy/store/iap_layer.h"

#include <exception>
#include <utility>

#include "core/storage/qf_player_prefs.h"
#include "core/util/logger.h"
#include "economy/packages/currency_assets.h"
#include "economy/store/purchase_manager.h"
#include "economy/store/store_iap_initializer.h"
#include "platform/store/purchase_service.h"

namespace Quenfold::QFIAP {

namespace {
// A static inside a function is built on first use, so the layer does not depend on the order in
// which other statics are initialised.
std::unique_ptr<IAPLayer>& instance() {
  static std::unique_ptr<IAPLayer> layer;
  return layer;
}
}  // namespace

IAPLayer& IAPLayer::Instance() {
  if (!instance()) {
    std::unique_ptr<IAPLayer> layer(new IAPLayer());
    // The layer is stored only after this call, so nothing in here may ask for Instance(): it
    // would start building a second layer.
    layer->LoadCachedPurchaseRequest();
    instance() = std::move(layer);
  }
  return *instance();
}

// References from Instance() dangle after this. The next call builds a new layer and reads the
// cached sku again.
void IAPLayer::ResetInstance() { instance().reset(); }

// A stored sku means that a purchase was started and its end never arrived. The request is rebuilt
// from the package, but waiting_ is not set, so it does not block a new purchase.
void IAPLayer::LoadCachedPurchaseRequest() {
  const std::string sku = QFPlayerPrefs::GetPref(lastPurchaseRequestSKU, std::string());
  if (sku.empty()) return;
  CurrencyPackage* package = CurrencyAssets::Instance().GetPackage(sku, false);
  if (package == nullptr) {
    Logger::Error("Could not find package with sku: " + sku);
    // Without this the same unknown sku would be reported at each start.
    QFPlayerPrefs::DeletePref(lastPurchaseRequestSKU);
    return;
  }
  Logger::Info("Found unfinished purchase request in cache!");
  request = PurchaseManager::GetPurchaseRequest(package);
}

// State and callback are in place before the store starts, since it may report back during its own
// Init. Whichever comes first, loaded packages or the countdown, uses up the callback.
void IAPLayer::Init(PurchaseManager* manager, int initCountdownSeconds, PackagesLoadedCallback packagesLoaded) {
  purchaseManager = manager;
  packagesLoadedCallback = std::move(packagesLoaded);
  state = IAPState::initializing;
  StoreIAP::StoreIAPInitializer::Instance().Init(this);
  // A store slower than the countdown lets the start-up go on; its packages still arrive later.
  countdown_ = DelayedCall(static_cast<float>(initCountdownSeconds), [this] {
    countdown_.reset();
    SendPackagesLoadedCallback();
  });
}

void IAPLayer::SetState(IAPState newState) {
  state = newState;
  if (newState != IAPState::packagesLoaded) return;
  if (purchaseManager != nullptr) purchaseManager->InitReady();
  // The exchange empties the member before the call, so the callback runs once. With a countdown
  // of 5 seconds and packages after 8, it gets false at 5; at 8 only InitReady runs.
  if (packagesLoadedCallback) std::exchange(packagesLoadedCallback, nullptr)(true);
}

void IAPLayer::SendPackagesLoadedCallback() {
  if (packagesLoadedCallback) std::exchange(packagesLoadedCallback, nullptr)(state == IAPState::packagesLoaded);
}

void IAPLayer::DoPurchase(const std::string& sku, PurchaseFinishedAndValidatedCallback finishedAndValidated,
                          PurchaseFinishedCallback finished) {
  DoPurchase(PurchaseRequest(sku, std::move(finishedAndValidated), std::move(finished)));
}

// Refuses unless the packages are loaded and no purchase is waiting. A refused request gets its
// failure through finishedAndValidated at once; its finished callback is not called.
void IAPLayer::DoPurchase(PurchaseRequest purchaseRequest) {
  // Taking over the routing would leave the waiting purchase without its end.
  const char* refusal = state != IAPState::packagesLoaded ? "the store is not ready"
                        : waiting_                         ? "another purchase is waiting for the store"
                                                           : nullptr;
  if (refusal != nullptr) {
    Logger::Error("Purchase of " + purchaseRequest.sku + " not started: " + refusal);
    if (purchaseRequest.finishedAndValidated) purchaseRequest.finishedAndValidated(PurchaseResult::failed, std::nullopt);
    return;
  }
  // Written before the store is asked, so the sku survives if the game is closed during the
  // purchase.
  QFPlayerPrefs::SetPref(lastPurchaseRequestSKU, purchaseRequest.sku);
  // Copied because the request is moved away on the next line.
  const std::string sku = purchaseRequest.sku;
  request = std::move(purchaseRequest);
  // Set before the call to the store, which may report the end while that call is still running.
  waiting_ = true;
  StoreIAP::StoreIAPInitializer::Instance().DoPurchase(sku);
}

void IAPLayer::onIAPItemLoaded(const platform::store::Product& product) {
  try {
    Logger::Info("onIAPItemLoaded " + product.id);
    // A campaign's sale may sell an sku another catalog holds too: every package of it is priced.
    bool found = false;
    for (CurrencyPackage* package : CurrencyAssets::Instance().GetAllPackages()) {
      if (package->sku != product.id) continue;
      found = true;
      package->name = product.id;
      package->price = static_cast<float>(product.metadata.localizedPrice);
      package->displayPrice = product.metadata.localizedPriceString;
      package->currencyCode = product.metadata.isoCurrencyCode;
    }
    if (!found) {
      Logger::Warn("Package " + product.id +
                   " received, but doesn't exist in the active packages list anymore (could be because of crosspromo)");
      return;
    }
    // The first known product moves the state on. Later ones leave it alone, so a late product
    // does not undo packagesLoaded.
    if (state == IAPState::initializing) state = IAPState::loadingPackages;
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
}

// Finds whose callbacks a completion belongs to; an empty sku means the current request. The
// pointer leads into request or rebuilt_ and is good only until that member is next replaced.
PurchaseRequest* IAPLayer::RequestFor(const std::string& sku) {
  if (sku.empty()) {
    if (!request) {
      Logger::Error("onPurchaseFinished received an unknown error while no purchase was started.");
      return nullptr;
    }
    if (request->sku.empty()) {
      Logger::Error("request.sku was null ");
      return nullptr;
    }
    return &*request;
  }
  if (request && request->sku == sku) return &*request;
  // A completion of another purchase (restored, paid late) still reaches its package.
  CurrencyPackage* package = CurrencyAssets::Instance().GetPackage(sku, false);
  if (package == nullptr) {
    Logger::Error("Request for purchase was null " + sku);
    return nullptr;
  }
  Logger::Error("Purchase finished with no request started or cached, rebuild using package sku!");
  if (!request) {
    request = PurchaseManager::GetPurchaseRequest(package);
    return &*request;
  }
  // Kept apart so that the current request survives: if "a" is waiting and "b" completes, "b" goes
  // to rebuilt_ and "a" can still get its own end.
  rebuilt_ = PurchaseManager::GetPurchaseRequest(package);
  return &*rebuilt_;
}

void IAPLayer::onPurchaseFinished(const std::string& sku, PurchaseResult result, std::optional<PurchaseResponse> response) {
  // Only the end of the current purchase clears the stored sku; the completion of another one
  // leaves it for the next start.
  if (sku.empty() || (request && request->sku == sku)) QFPlayerPrefs::DeletePref(lastPurchaseRequestSKU);
  if (PurchaseRequest* target = RequestFor(sku); target != nullptr && target->finished) target->finished(result, response);
}

void IAPLayer::onPurchaseFinishedAndValidated(const std::string& sku, PurchaseResult result,
                                              std::optional<PurchaseResponse> response) {
  PurchaseRequest* target = RequestFor(sku);
  if (target == nullptr) return;
  // Only the current request frees the layer for the next purchase; the end of a rebuilt one
  // leaves the waiting purchase in place.
  if (request && target == &*request) waiting_ = false;
  if (target->finishedAndValidated) target->finishedAndValidated(result, std::move(response));
}

}  // namespace Quenfold::QFIAP
