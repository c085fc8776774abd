/*
 * Declares the manager that follows a player's spending through purchase events and the cloud
 * document. It exists at most once at a time and is idle until a DXLManager reaches it through
 * AfterProviderReceived. The key names below are the stored format: changing one leaves the values
 * already saved under the old name unread.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/qf_model.h"
#include "core/util/json.h"
#include "economy/iap_channel.h"

namespace Quenfold {
class DXLManager;
}

namespace Quenfold::QFIAP {

// The 30-day spending record, the lifetime spending and the purchase count in the cloud
// document's custom data, and the budget status derived from the record.
class OrderDataManager : public QFModel {
 public:
  struct OrderData {
    std::int64_t timestamp = 0;  // end of the 24-hour bucket (17:00 UTC)
    // The whole-number prices of the bucket's purchases, added up.
    std::int64_t packageValue = 0;
  };

  // Both ages are negative because they are added to the current timestamp to get the oldest one
  // kept.
  static constexpr int numberOfMinutesForExpiredOrders = -5;
  static constexpr int numberOfDaysForExpiredOrders = -30;
  static constexpr const char* budgetStatusKey = "budget_status";
  static constexpr const char* orderTotalKey = "purchase_total_number";
  static constexpr const char* orderLifetimeKey = "purchase_lifetime";
  static constexpr const char* orderRecordKey = "purchase_record";
  static constexpr const char* orderArrayKey = "purchase_array";
  static constexpr const char* orderTimestampKey = "pt";
  static constexpr const char* orderValueKey = "pv";
  static constexpr const char* alreadyCreatedMessage = "OrderDataManager already created!";
  static constexpr const char* debugLocalTimeKey = "order_data_manager_debug_local_time";
  static constexpr const char* debugMinutesResetKey = "order_data_manager_debug_minutes_reset";

  OrderDataManager();
  ~OrderDataManager() override;
  // Null before construction and after ResetInstance or destruction.
  static OrderDataManager* Instance() { return instance_; }
  static void ResetInstance();

  void AfterProviderReceived();
  void AtPurchaseEnd(IAPChannel::PurchaseEnd& e);
  // Only a purchase the server accepted counts as spending.
  bool IsPurchaseValid(const IAPChannel::PurchaseEnd& e) const;
  void ClearExpiredOrderData();
  // Adds to the entry with the same timestamp or appends a new one; syncDXL is handed on as the
  // event's send flag.
  void AddNewOrderDataInDXL(const std::vector<OrderData>& orderData, bool syncDXL);
  std::int64_t GetCurrentTimestamp() const;
  std::vector<OrderData> GetCurrentDataFromDXL() const;
  static Json GetOrderDXLDataJSON(const std::vector<OrderData>& orderData);
  std::int64_t GetPurchaseLifetime() const;
  std::int64_t GetTotalPurchaseNumber() const;
  std::string GetCurrentBudgetStatus() const;
  void UpdateBudgetStatusInDXL();

  // Not owned; set from the provider event and may be null.
  DXLManager* dxlManager = nullptr;
  // Gates the writes; set once a non-null provider has arrived.
  bool initComplete = false;

 private:
  static bool ShouldUseLocalTime();
  static bool ShouldDeleteEntriesAfterMinutes();
  std::int64_t CustomNumber(const char* key) const;
  bool CanWrite() const;
  void Write(const char* key, Json value, bool send);

  static inline OrderDataManager* instance_ = nullptr;
};

}  // namespace Quenfold::QFIAP
