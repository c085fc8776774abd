#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform::store {

enum class ProductType { Consumable, NonConsumable, Subscription };

// Why the store could not start.
enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

// Why a purchase did not complete; UserCancelled is the player's own choice.
enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown
};

const char* ToString(InitializationFailureReason reason);
const char* ToString(PurchaseFailureReason reason);

// What the listener answers for a delivered purchase: Complete lets the store finish the
// transaction now; Pending keeps it open until ConfirmPendingPurchase, and it is delivered again
// at the next start while it stays open.
enum class PurchaseProcessingResult { Complete, Pending };

// A product the game asks the store for.
struct ProductDefinition {
  std::string id;
  ProductType type = ProductType::Consumable;
  // Only a store without a price list of its own (the local one) shows this price.
  double fallbackPrice = 0.0;
};

struct ProductMetadata {
  std::string localizedPriceString;  // "$1.99"
  double localizedPrice = 0.0;
  std::string isoCurrencyCode;  // "USD"
};

// A product as the store knows it; a delivered purchase carries its transaction and receipt.
struct Product {
  std::string id;
  ProductType type = ProductType::Consumable;
  ProductMetadata metadata;
  std::string transactionID;
  // JSON: {"Store": ..., "TransactionID": ..., "Payload": ...}.
  std::string receipt;
  bool HasReceipt() const { return !receipt.empty(); }
};

// The game's side of the store. Every call comes on the main thread.
class StoreListener {
 public:
  virtual ~StoreListener() = default;
  virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
  virtual PurchaseProcessingResult ProcessPurchase(const Product& product) = 0;
  virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
  virtual void OnInitialized() = 0;
};

// The platform's in-app purchase service.
class PurchaseService {
 public:
  virtual ~PurchaseService() = default;

  // Starts the store; the listener hears OnInitialized or OnInitializeFailed later. The listener
  // must outlive the service's use of it (SetListener(nullptr) lets go).
  virtual void Initialize(StoreListener* listener, const std::vector<ProductDefinition>& products) = 0;
  virtual void SetListener(StoreListener* listener) = 0;
  virtual bool IsInitialized() const = 0;
  // The store's products in the order they were asked for; empty before OnInitialized.
  virtual std::vector<Product> Products() const = 0;
  // Adds products to a started store (those it has are skipped); `done` runs once their prices
  // are in, and never on a store that has not started.
  virtual void FetchAdditionalProducts(const std::vector<ProductDefinition>& products, std::function<void()> done) = 0;
  virtual void InitiatePurchase(const std::string& productId) = 0;
  // Finishes a transaction the listener answered Pending for.
  virtual void ConfirmPendingPurchase(const Product& product) = 0;
  // Open transactions arrive again through ProcessPurchase; then done(success).
  virtual void RestoreTransactions(std::function<void(bool success)> done) = 0;

  // The build's store: the local one unless another was set.
  static PurchaseService& Instance();
  // Replaces the build's store (none: the local one again).
  static void SetInstance(PurchaseService* service);
};

}  // namespace platform::store
