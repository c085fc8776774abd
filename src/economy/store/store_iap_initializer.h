#pragma once

#include <functional>
#include <memory>
#include <set>
#include <vector>
#include <string>

#include "core/base/qf_model.h"
#include "economy/store/store_iap_validator.h"
#include "platform/base/liveness.h"
#include "platform/store/purchase_service.h"

namespace Quenfold::QFIAP {
class IAPLayer;
}

namespace Quenfold::QFIAP::StoreIAP {

class StoreIAPPurchaseEventData;

// Connects the store layer with the platform's store. A purchase is granted only once its receipt
// is accepted, and the store's transaction is finished only once it was granted or refused: one
// left unchecked comes again at the next start.
class StoreIAPInitializer : public QFModel, public platform::store::StoreListener {
 public:
  static constexpr const char* grantedTransactionsKey = "iap_granted_transaction_ids";
  static constexpr std::size_t grantedTransactionsKept = 200;

  static StoreIAPInitializer& Instance();
  static void ResetInstance();

  void Init(IAPLayer* layer);
  void DoPurchase(const std::string& packageSku);
  void RefreshPackages();
  // Store packages that joined the catalogs after the store was asked for its products (a
  // campaign's sale) are asked for now, so they get their prices. Nothing without a store layer:
  // it asks for every package when it starts.
  static void FetchNewPackages();
  void RestorePurchases();
  // Debug: no receipt skips the check any more.
  static inline bool failNextValidation = false;
  // Fake receipts skip the check only in development and test builds; an empty id never does.
  static bool SkipValidation(const StoreIAPPurchaseEventData& data);
  // The ids of the transactions granted lately, stored with their grants.
  static std::vector<std::string> GrantedTransactions();

  void OnInitializeFailed(platform::store::InitializationFailureReason reason) override;
  platform::store::PurchaseProcessingResult ProcessPurchase(const platform::store::Product& product) override;
  void OnPurchaseFailed(const platform::store::Product& product, platform::store::PurchaseFailureReason reason) override;
  void OnInitialized() override;

 private:
  StoreIAPInitializer();
  void Finish(const platform::store::Product& product, ReceiptCheck check);
  bool WasGranted(const std::string& transactionId) const;
  void RememberGranted(const std::string& transactionId);
  void FetchLate();

  IAPLayer* iapLayer = nullptr;
  std::vector<platform::store::ProductDefinition> definitions_;
  // Defined after the store was asked: fetched once it has started.
  std::vector<platform::store::ProductDefinition> late_;
  StoreIAPValidator validator{30000};
  // Transactions whose check is under way: a second delivery of one waits for the first.
  std::set<std::string> checking_;
  // Transactions granted in this run whose grant the disk did not take: finished only once it does.
  std::set<std::string> unstored_;
  platform::Liveness liveness_;
};

}  // namespace Quenfold::QFIAP::StoreIAP
