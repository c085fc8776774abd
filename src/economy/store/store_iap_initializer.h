#pragma once

#include <functional>
#include <memory>
#include <set>
#include <vector>
#include <string>

#include "core/base/qf_model.h"
#include "platform/store/purchase_service.h"

namespace Quenfold::QFIAP {
class IAPLayer;
}

namespace Quenfold::QFIAP::StoreIAP {

class StoreIAPPurchaseEventData;

// How the server check of a receipt ended.
enum class ReceiptCheck { accepted, refused, unchecked };

// Connects the store layer with the platform's store. A purchase is granted only once its receipt
// is accepted, and the store's transaction is finished only once it was granted or refused: one
// left unchecked comes again at the next start.
class StoreIAPInitializer : public QFModel, public platform::store::StoreListener {
 public:
  using CheckDone = std::function<void(ReceiptCheck)>;
  using Validator = std::function<void(const StoreIAPPurchaseEventData&, CheckDone)>;

  static constexpr const char* grantedTransactionsKey = "iap_granted_transaction_ids";
  static constexpr std::size_t grantedTransactionsKept = 200;

  static StoreIAPInitializer& Instance();
  static void ResetInstance();

  void Init(IAPLayer* layer);
  void DoPurchase(const std::string& packageSku);
  void RefreshPackages();
  void RestorePurchases();
  // The server check of receipts; without one, every receipt that must be checked stays unchecked.
  void SetValidator(Validator validator) { validator_ = std::move(validator); }
  // Debug: no receipt skips the check any more.
  static inline bool failNextValidation = false;
  // Fake receipts skip the check only in development and test builds; an empty id never does.
  static bool SkipValidation(const StoreIAPPurchaseEventData& data);

  void OnInitializeFailed(platform::store::InitializationFailureReason reason) override;
  platform::store::PurchaseProcessingResult ProcessPurchase(const platform::store::Product& product) override;
  void OnPurchaseFailed(const platform::store::Product& product, platform::store::PurchaseFailureReason reason) override;
  void OnInitialized() override;

 private:
  StoreIAPInitializer();
  void Finish(const platform::store::Product& product, ReceiptCheck check);
  bool WasGranted(const std::string& transactionId) const;
  void RememberGranted(const std::string& transactionId);

  IAPLayer* iapLayer = nullptr;
  std::vector<platform::store::ProductDefinition> definitions_;
  Validator validator_;
  // Transactions whose check is under way: a second delivery of one waits for the first.
  std::set<std::string> checking_;
};

}  // namespace Quenfold::QFIAP::StoreIAP
