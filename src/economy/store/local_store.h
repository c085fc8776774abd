#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/purchase_service.h"

namespace platform::store {

// The store of a machine without one: products cost their fallback price in US dollars and a
// purchase completes with a fake-store receipt. Open transactions (answered Pending and not yet
// confirmed) and purchases still waiting for payment are kept in a private file of the data
// folder, so they come back after a restart as a real store's would; the file is the store's
// own record, so a purchase it cannot store is not made. The file is held as the game's other
// stores hold theirs: a size limit, a checksum, and the previous version as backup, read when
// the file is damaged (which is kept aside). Tests script what a store would do.
class LocalStore : public PurchaseService {
 public:
  static constexpr const char* kFileName = "local_store.json";
  static constexpr const char* kBackupFileName = "local_store.bck";
  // A transaction takes well under a KiB and only a few are ever open: a larger file is not one
  // the store wrote.
  static constexpr std::size_t kMaxFileBytes = 1u << 20;
  static constexpr const char* kFakeStore = "fake";
  static constexpr const char* kGooglePlay = "googleplay";
  static constexpr const char* kAppleAppStore = "appleappstore";
  static constexpr const char* kCurrencyCode = "USD";
  // In development builds, the receipts' store when set (as SetReceiptStore), read at each start.
  static constexpr const char* kReceiptStoreVariable = "QF_LOCAL_STORE_RECEIPT";

  // How the next purchase goes.
  struct Outcome {
    enum class Kind { Succeed, Cancel, Fail, Defer, CompleteTwice };
    Kind kind = Kind::Succeed;
    // The receipt's store: kFakeStore, kGooglePlay, kAppleAppStore or any other name.
    std::string store = kFakeStore;
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    // An empty transaction id, as a broken store may give.
    bool emptyTransactionId = false;
  };

  void Initialize(StoreListener* listener, const std::vector<ProductDefinition>& products) override;
  void SetListener(StoreListener* listener) override { listener_ = listener; }
  bool IsInitialized() const override { return initialized_; }
  std::vector<Product> Products() const override;
  void FetchAdditionalProducts(const std::vector<ProductDefinition>& products, std::function<void()> done) override;
  void InitiatePurchase(const std::string& productId) override;
  void ConfirmPendingPurchase(const Product& product) override;
  void RestoreTransactions(std::function<void(bool success)> done) override;

  // --- Scripting, for tests ---
  // The next start fails with this reason (then starts succeed again).
  void ScriptInitFailure(InitializationFailureReason reason) { initFailure_ = reason; }
  // How the next purchase ends (then purchases succeed with fake receipts again).
  void ScriptNextPurchase(Outcome outcome) { next_ = std::move(outcome); }
  // Every purchase from now on succeeds with a receipt of this store.
  void SetReceiptStore(std::string store) { receiptStore_ = std::move(store); }
  void SetPrice(const std::string& productId, double price, std::string priceText, std::string currencyCode);
  // While held, answers wait until ReleaseAnswers (a store slower than any countdown).
  void HoldAnswers(bool hold) { holdAnswers_ = hold; }
  void ReleaseAnswers();
  std::size_t HeldAnswers() const { return held_.size(); }
  // Purchases waiting for payment are paid now; a started listener hears them at once, otherwise
  // at the next start.
  void ReleaseDeferred();
  std::size_t DeferredCount() const;
  // Transactions delivered and not yet finished.
  std::vector<Product> OpenTransactions() const;
  // Transaction ids finished through ConfirmPendingPurchase, in order.
  const std::vector<std::string>& Confirmed() const { return confirmed_; }
  // Forgets everything but the file, as a restart of the process does.
  void Restart();

 private:
  struct Transaction {
    std::string id;
    std::string transactionID;
    std::string receipt;
  };
  struct Saved {
    std::vector<Transaction> open;
    std::vector<Transaction> deferred;
  };

  void Answer(std::function<void()> answer);
  void Deliver(const Transaction& transaction);
  Product ProductFor(const Transaction& transaction) const;
  Transaction MakeTransaction(const std::string& productId, const Outcome& outcome) const;
  std::optional<Product> Find(const std::string& productId) const;
  Product Priced(const ProductDefinition& definition) const;
  Saved& Loaded();
  // Whether the transactions are on the disk (or there is no data folder to keep them in).
  bool Save();
  static std::filesystem::path FilePath();
  static std::filesystem::path BackupPath();

  StoreListener* listener_ = nullptr;
  bool initialized_ = false;
  std::vector<Product> products_;
  std::vector<std::pair<std::string, ProductMetadata>> prices_;
  std::optional<InitializationFailureReason> initFailure_;
  std::optional<Outcome> next_;
  std::string receiptStore_ = kFakeStore;
  bool purchaseInFlight_ = false;
  bool holdAnswers_ = false;
  std::deque<std::function<void()>> held_;
  bool loaded_ = false;
  // Whether the main file as read holds the store's document, so a save may make it the backup.
  bool mainGood_ = false;
  Saved saved_;
  std::vector<std::string> confirmed_;
};

}  // namespace platform::store
