/*
 * Remembers the ids of recent orders, in a list that is saved and in a set for quick lookup. The
 * constructor loads the list, Index brings it into shape, and from then on each purchase end with
 * an unknown id is appended and saved. List and set must hold the same ids, so whatever changes
 * one changes the other.
 */
#include "economy/store/order_id_history_manager.h"

#include <algorithm>
#include <exception>

#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "core/util/stored_fields.h"

namespace Quenfold::QFIAP {

void to_json(Json& j, const OrderIDHistoryManager::OrderIDList& list) {
  Json ids = Json::array();
  for (const std::string& id : list.list) ids.push_back(id);
  j = Json::object();
  j["list"] = std::move(ids);
}

void from_json(const Json& j, OrderIDHistoryManager::OrderIDList& list) {
  StoredFields::RequireObject(j);
  const Json& ids = StoredFields::Required(j, "list");
  if (!ids.is_array()) throw DamagedFieldError("list", "is no list");
  // Cleared only after the shape is checked; the ids are then appended in their stored order,
  // oldest first.
  list.list.clear();
  StoredFields::ForEach(ids, "list", [&](const Json& id) {
    if (!id.is_string() || id.get_ref<const std::string&>().empty()) throw DamagedFieldError("list", "holds no order id");
    list.list.push_back(id.get<std::string>());
  });
}

OrderIDHistoryManager::OrderIDHistoryManager() {
  if (instance_ != nullptr) throw Exception(alreadyCreatedMessage);
  storage = FileStorage<OrderIDList>::Create<OrderIDHistoryStorage>();
  try {
    if (std::optional<OrderIDList> loaded = storage->LoadFile()) orderIDHistory = std::move(*loaded);
  } catch (const std::exception& e) {
    // A load that raises is logged and the history starts empty, so the manager still comes up.
    Logger::Exception(e);
  }
  // Comes before the listener is added, so the first purchase is already checked against the
  // loaded ids.
  Index();
  EventBus::Instance().AddListener<IAPChannel::PurchaseEnd>(this, [this](IAPChannel::PurchaseEnd& e) { AtPurchaseEnd(e); });
  instance_ = this;
}

OrderIDHistoryManager::~OrderIDHistoryManager() {
  if (instance_ == this) instance_ = nullptr;
}

void OrderIDHistoryManager::ResetInstance() {
  if (instance_ == nullptr) return;
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(instance_));
  instance_ = nullptr;
}

// The result is not looked at: an end that carries an order id is recorded whether or not the
// purchase succeeded.
bool OrderIDHistoryManager::IsPurchaseValid(const IAPChannel::PurchaseEnd& e) {
  return e.response.has_value() && !e.response->orderId.empty();
}

void OrderIDHistoryManager::AtPurchaseEnd(IAPChannel::PurchaseEnd& e) {
  if (!IsPurchaseValid(e)) return;
  const std::string& id = e.response->orderId;
  if (known_.contains(id)) {
    Logger::Error("Order id history already contains order id!");
    return;
  }
  Logger::Info("Adding order id " + id + " to history!");
  std::vector<std::string>& list = orderIDHistory.list;
  list.push_back(id);
  known_.insert(id);
  if (list.size() > kKeptIds) {
    // Erased from the set first, while the list still holds the string.
    known_.erase(list.front());
    list.erase(list.begin());
  }
  storage->SaveFile(orderIDHistory);
}

void OrderIDHistoryManager::Index() {
  std::vector<std::string>& list = orderIDHistory.list;
  // Files of older builds may hold an id twice: the first stays.
  known_.clear();
  // insert reports false for an id already present, so a, b, a becomes a, b. Duplicates go before
  // the size is tested, or they would push out ids that still fit.
  std::erase_if(list, [this](const std::string& id) { return !known_.insert(id).second; });
  if (list.size() <= kKeptIds) return;
  // With 1003 ids left, this points at the fourth: the three oldest leave the set and then the
  // list.
  const auto dropped = list.end() - static_cast<std::ptrdiff_t>(kKeptIds);
  for (auto it = list.begin(); it != dropped; ++it) known_.erase(*it);
  list.erase(list.begin(), dropped);
}

std::vector<std::string> OrderIDHistoryManager::GetLastOrderIds(std::size_t length) const {
  const std::vector<std::string>& list = orderIDHistory.list;
  // Capped at the list's size, so asking for 5 of 3 ids gives all 3 and the iterator stays in
  // range.
  const std::size_t count = std::min(length, list.size());
  return std::vector<std::string>(list.end() - static_cast<std::ptrdiff_t>(count), list.end());
}

}  // namespace Quenfold::QFIAP
