/*
 * Keeps a player's spending in the custom data of the cloud document and derives a coarse budget
 * status from it. A valid purchase end adds to the lifetime sum and the count, goes into the entry
 * of its 24-hour bucket, and then the status is computed again from the stored record. Reads go
 * straight to the current document, while changes leave as CustomDataUpdated events, so no copy of
 * the figures is held here. Nothing is written until the DXLManager has arrived over the bus; its
 * arrival also drops expired entries and refreshes the status.
 */
#include "economy/store/order_data_manager.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "account/dxl/dxl_document.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_manager.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/qf_player_prefs.h"
#include "core/time/date_time_util.h"
#include "core/time/timestamp_manager.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "economy/currency_package.h"
#include "platform/system/application.h"

namespace Quenfold::QFIAP {

namespace {
constexpr int kResetHour = 17;

// The stored form writes numbers as text; either form reads.
std::int64_t NumberOf(const Json& value) {
  // Text goes through std::stoll, which raises on text that starts with no number or is out of
  // range, so callers have to catch, as both do here.
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (value.is_string()) return std::stoll(value.get<std::string>());
  throw Exception("not a number");
}
}  // namespace

OrderDataManager::OrderDataManager() {
  // The check comes before the registrations, so a refused second instance leaves no listener
  // behind on the bus.
  if (instance_ != nullptr) throw Exception(alreadyCreatedMessage);
  instance_ = this;
  EventBus::Instance().AddListener<IAPChannel::PurchaseEnd>(this, [this](IAPChannel::PurchaseEnd& e) { AtPurchaseEnd(e); });
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<DXLManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<DXLManager>& e) {
        dxlManager = e.Instance();
        AfterProviderReceived();
      });
}

OrderDataManager::~OrderDataManager() {
  // After ResetInstance another manager may have taken the slot; destroying the old one must not
  // clear it.
  if (instance_ == this) instance_ = nullptr;
}

// Detaches the instance without deleting it: its listeners go first, so it no longer reacts to
// events, and a new one can then be constructed.
void OrderDataManager::ResetInstance() {
  if (instance_ == nullptr) return;
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(instance_));
  instance_ = nullptr;
}

void OrderDataManager::AfterProviderReceived() {
  if (dxlManager == nullptr) return;
  // Must be set before the two calls below, since both do nothing useful without it. Expired
  // entries go first, so that the status does not count them. Nothing here sets the flag back, so
  // the readers check dxlManager for null themselves.
  initComplete = true;
  ClearExpiredOrderData();
  UpdateBudgetStatusInDXL();
}

bool OrderDataManager::ShouldUseLocalTime() {
  // The build is tested first, so a preference left over on a device has no effect outside debug
  // builds.
  return platform::Application::IsDebugBuild() && QFPlayerPrefs::GetPref(debugLocalTimeKey, false);
}

bool OrderDataManager::ShouldDeleteEntriesAfterMinutes() {
  return platform::Application::IsDebugBuild() && QFPlayerPrefs::GetPref(debugMinutesResetKey, false);
}

std::int64_t OrderDataManager::GetCurrentTimestamp() const {
  if (!initComplete) {
    Logger::Error("OrderDataManager missing all managers to get current timestamp!");
    // Before the provider arrives the result is the plain current time, not the end of a bucket.
    return DateTimeUtil::GetUnixTimestampUtc();
  }
  const std::int64_t base = ShouldUseLocalTime() || !TimestampManager::HasInstance()
                                ? DateTimeUtil::GetUnixTimestampUtc()
                                : TimestampManager::Instance().GetServerTimestamp();
  // Purchases of the same bucket get the same timestamp here, which is what lets
  // AddNewOrderDataInDXL merge them.
  return DateTimeUtil::GetUnixTimestampUtc(DateTimeUtil::GetResetTimeForTimeStamp(base, kResetHour));
}

// The order of the tests matters: package and response are checked before they are read. A free
// package ends with skippedFlow, so it never counts.
bool OrderDataManager::IsPurchaseValid(const IAPChannel::PurchaseEnd& e) const {
  return e.package != nullptr && !e.package->sku.empty() && e.response && !e.response->orderId.empty() &&
         e.result == PurchaseResult::success;
}

void OrderDataManager::AtPurchaseEnd(IAPChannel::PurchaseEnd& e) {
  if (!initComplete || !IsPurchaseValid(e)) return;
  // The cast cuts off a fraction and does not round: a price of 4.99 counts as 4.
  const std::int64_t value = static_cast<std::int64_t>(e.package->priceSku);
  const std::int64_t timestamp = GetCurrentTimestamp();
  Logger::Info("AtPurchaseEnd timestamp: " + std::to_string(timestamp) + " value: " + std::to_string(value));
  Write(orderLifetimeKey, Json(std::to_string(GetPurchaseLifetime() + value)), false);
  Write(orderTotalKey, Json(std::to_string(GetTotalPurchaseNumber() + 1)), false);
  AddNewOrderDataInDXL({{timestamp, value}}, false);
  // Has to follow the write of the record: the status is summed from the document's record, and
  // computed earlier it would miss this purchase.
  UpdateBudgetStatusInDXL();
}

std::vector<OrderDataManager::OrderData> OrderDataManager::GetCurrentDataFromDXL() const {
  std::vector<OrderData> entries;
  if (dxlManager == nullptr || dxlManager->currentDocument == nullptr) return entries;
  const Json* custom = dxlManager->currentDocument->projectCustomDataFields();
  if (custom == nullptr || !custom->is_object()) return entries;
  try {
    auto record = custom->find(orderRecordKey);
    if (record == custom->end() || !record->is_object()) return entries;
    auto list = record->find(orderArrayKey);
    if (list == record->end() || !list->is_array()) return entries;
    // at() raises on a missing key, as NumberOf does on a bad value. The catch below then ends the
    // reading, and the entries read before the bad one are still returned.
    for (const Json& entry : *list) entries.push_back({NumberOf(entry.at(orderTimestampKey)), NumberOf(entry.at(orderValueKey))});
  } catch (const std::exception& e) {
    Logger::Error(std::string("Could not load order data from DXL : ") + e.what());
  }
  return entries;
}

// Builds the shape GetCurrentDataFromDXL reads, numbers as text: one entry of 15 at 61200 becomes
// {"purchase_array":[{"pt":"61200","pv":"15"}]}.
Json OrderDataManager::GetOrderDXLDataJSON(const std::vector<OrderData>& orderData) {
  Json list = Json::array();
  for (const OrderData& entry : orderData) {
    Json item = Json::object();
    item[orderTimestampKey] = std::to_string(entry.timestamp);
    item[orderValueKey] = std::to_string(entry.packageValue);
    list.push_back(std::move(item));
  }
  Json record = Json::object();
  record[orderArrayKey] = std::move(list);
  return record;
}

// Gives 0 for a missing document, key or value, so a first purchase starts its sums from nothing.
// Empty text counts as missing and is not logged; other unreadable values are.
std::int64_t OrderDataManager::CustomNumber(const char* key) const {
  if (dxlManager == nullptr || dxlManager->currentDocument == nullptr) return 0;
  const Json* custom = dxlManager->currentDocument->projectCustomDataFields();
  if (custom == nullptr || !custom->is_object()) return 0;
  auto it = custom->find(key);
  if (it == custom->end()) return 0;
  try {
    if (it->is_string() && it->get_ref<const std::string&>().empty()) return 0;
    return NumberOf(*it);
  } catch (const std::exception& e) {
    Logger::Error(std::string("OrderDataManager: unreadable ") + key);
    return 0;
  }
}

std::int64_t OrderDataManager::GetPurchaseLifetime() const { return CustomNumber(orderLifetimeKey); }
std::int64_t OrderDataManager::GetTotalPurchaseNumber() const { return CustomNumber(orderTotalKey); }

bool OrderDataManager::CanWrite() const {
  if (!initComplete) Logger::Error("OrderDataManager missing all managers to add/save data!");
  return initComplete;
}

void OrderDataManager::Write(const char* key, Json value, bool send) {
  if (!CanWrite()) return;
  EventBus::Instance().Publish(DxlEventChannel::CustomDataUpdated(key, std::move(value), send));
}

void OrderDataManager::AddNewOrderDataInDXL(const std::vector<OrderData>& orderData, bool syncDXL) {
  if (!CanWrite()) return;
  std::vector<OrderData> current = GetCurrentDataFromDXL();
  // Merges by timestamp: purchases of 5 and 10 in one bucket leave a single entry of 15, so the
  // record grows by buckets and not by purchases. Entries added in this loop are found too, so two
  // equal timestamps in orderData also merge.
  for (const OrderData& entry : orderData) {
    auto same = std::find_if(current.begin(), current.end(), [&](const OrderData& c) { return c.timestamp == entry.timestamp; });
    if (same != current.end()) {
      Logger::Info("AddNewOrderDataInDXL timestamp already in DXL, update value");
      same->packageValue += entry.packageValue;
    } else {
      Logger::Info("AddNewOrderDataInDXL new timestamp, add new entry");
      current.push_back(entry);
    }
  }
  Json record = GetOrderDXLDataJSON(current);
  Logger::Info("AddNewOrderDataInDXL json: " + record.dump());
  Write(orderRecordKey, std::move(record), syncDXL);
}

void OrderDataManager::ClearExpiredOrderData() {
  if (!initComplete) return;
  const std::int64_t now = GetCurrentTimestamp();
  const bool minutes = ShouldDeleteEntriesAfterMinutes();
  Logger::Info(std::string("ClearExpiredOrderData afterMinutes: ") + (minutes ? "True" : "False"));
  // The constants are negative, so this lies in the past. With now at 3000000 the limit is 3000000
  // - 30 * 86400 = 408000: an entry at 408000 stays, one at 407999 goes.
  const std::int64_t limit = minutes ? now + numberOfMinutesForExpiredOrders * 60LL : now + numberOfDaysForExpiredOrders * 86400LL;
  std::vector<OrderData> current = GetCurrentDataFromDXL();
  const std::size_t before = current.size();
  std::erase_if(current, [limit](const OrderData& entry) {
    if (entry.timestamp >= limit) return false;
    Logger::Info("ClearExpiredOrderData timestamp: " + std::to_string(entry.timestamp) + " " + std::to_string(entry.packageValue));
    return true;
  });
  // Written only if something was dropped, so a start with nothing expired publishes no record.
  if (current.size() != before) Write(orderRecordKey, GetOrderDXLDataJSON(current), false);
}

std::string OrderDataManager::GetCurrentBudgetStatus() const {
  std::int64_t sum = 0;
  for (const OrderData& entry : GetCurrentDataFromDXL()) sum += entry.packageValue;
  // On whole sums the bands are: up to 0 zero, 1 to 19 small, 20 to 99 medium, from 100 large. The
  // sum takes the record as it stands; expiry is left to ClearExpiredOrderData.
  if (sum < 1) return "zero";
  if (sum < 20) return "small";
  if (sum < 100) return "medium";
  return "large";
}

void OrderDataManager::UpdateBudgetStatusInDXL() { Write(budgetStatusKey, Json(GetCurrentBudgetStatus()), false); }

}  // namespace Quenfold::QFIAP
