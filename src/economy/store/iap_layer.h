#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/base/qf_model.h"
#include "economy/iap_channel.h"
#include "economy/store/purchase_request.h"
#include "platform/tween/tween.h"

namespace platform::store {
struct Product;
}

namespace Quenfold::QFIAP {

class PurchaseManager;
namespace StoreIAP {
class StoreIAPInitializer;
}

// Stands between the shops and the platform's store: the state of the store's start-up, the one
// purchase in progress (also across a restart) and the routing of its completions by sku.
class IAPLayer : public QFModel {
 public:
  enum class IAPState : std::int32_t { idle = 0, initializing = 1, loadingPackages = 2, packagesLoaded = 3 };
  using PackagesLoadedCallback = std::function<void(bool success)>;

  static constexpr const char* lastPurchaseRequestSKU = "iaplayer_last_purchase_sku_key";

  static IAPLayer& Instance();
  static void ResetInstance();

  // Starts the store; `packagesLoaded` hears once: true when the packages loaded within
  // `initCountdownSeconds`, false when the store failed or was slower.
  void Init(PurchaseManager* purchaseManager, int initCountdownSeconds, PackagesLoadedCallback packagesLoaded);
  IAPState GetState() const { return state; }
  void SetState(IAPState newState);
  void SendPackagesLoadedCallback();

  // Every call gets exactly one finishedAndValidated: a purchase before the store is ready, or
  // while another one waits for the store, fails at once.
  void DoPurchase(const std::string& sku, PurchaseFinishedAndValidatedCallback finishedAndValidated,
                  PurchaseFinishedCallback finished);
  void DoPurchase(PurchaseRequest purchaseRequest);
  bool IsPurchaseWaiting() const { return waiting_; }

  void onIAPItemLoaded(const platform::store::Product& product);
  void OnAllIAPItemsLoaded() { SetState(IAPState::packagesLoaded); }
  void OnIAPItemsFailedToLoad() { SendPackagesLoadedCallback(); }
  void onPurchaseFinished(const std::string& sku, PurchaseResult result, std::optional<PurchaseResponse> response);
  void onPurchaseFinishedAndValidated(const std::string& sku, PurchaseResult result,
                                      std::optional<PurchaseResponse> response);

  const std::optional<PurchaseRequest>& Request() const { return request; }

 private:
  IAPLayer() = default;
  void LoadCachedPurchaseRequest();
  // The request for that sku: the held one, or one rebuilt from its package.
  PurchaseRequest* RequestFor(const std::string& sku);

  PurchaseManager* purchaseManager = nullptr;
  PackagesLoadedCallback packagesLoadedCallback;
  std::optional<PurchaseRequest> request;
  // A request made for a completion of another sku, so the held one keeps its routing.
  std::optional<PurchaseRequest> rebuilt_;
  IAPState state = IAPState::idle;
  bool waiting_ = false;
  std::optional<platform::Tween> countdown_;
};

}  // namespace Quenfold::QFIAP
