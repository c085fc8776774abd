#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/base/qf_model.h"
#include "core/storage/file_storage.h"
#include "core/util/json.h"
#include "economy/iap_channel.h"

namespace Quenfold::QFIAP {

// Every order id ever seen, in "orderIDHistoryPPKey.dat", so the feedback form can send the last.
class OrderIDHistoryManager : public QFModel {
 public:
  struct OrderIDList {
    std::vector<std::string> list;
  };
  class OrderIDHistoryStorage : public FileStorage<OrderIDList> {
   public:
    static constexpr const char* key = "orderIDHistoryPPKey";
    std::string GetKey() const override { return key; }
  };

  static constexpr const char* alreadyCreatedMessage = "OrderIDHistoryManager already created!";

  OrderIDHistoryManager();
  ~OrderIDHistoryManager() override;

  static OrderIDHistoryManager* Instance() { return instance_; }
  static void ResetInstance();

  static bool IsPurchaseValid(const IAPChannel::PurchaseEnd& e);
  void AtPurchaseEnd(IAPChannel::PurchaseEnd& e);
  // The last ids, oldest first.
  std::vector<std::string> GetLastOrderIds(std::size_t length) const;
  void Flush() { storage->Flush(); }

  OrderIDList orderIDHistory;

 private:
  std::unique_ptr<OrderIDHistoryStorage> storage;
  static inline OrderIDHistoryManager* instance_ = nullptr;
};

void to_json(Json& j, const OrderIDHistoryManager::OrderIDList& list);
// Raises on a document of the wrong shape, so the store falls back to its backup.
void from_json(const Json& j, OrderIDHistoryManager::OrderIDList& list);

}  // namespace Quenfold::QFIAP
