#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/base/qf_model.h"
#include "core/storage/file_storage.h"
#include "core/util/json.h"
#include "economy/iap_channel.h"

namespace Quenfold::QFIAP {

// The newest order ids seen, in "orderIDHistoryPPKey.dat", so the feedback form can send the last
// and a receipt the store delivers again is known.
class OrderIDHistoryManager : public QFModel {
 public:
  // A store delivers again only transactions it has not finished, and the store layer finishes
  // each once it is granted: only the few open at one time can come back, never one a thousand
  // purchases old. So the newest thousand ids are kept (about 40 KB on the disk, far inside the
  // store's file limit), and each purchase costs the same however many came before.
  static constexpr std::size_t kKeptIds = 1000;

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
  // Keeps the newest kKeptIds of the loaded list, each once, and indexes them.
  void Index();

  std::unique_ptr<OrderIDHistoryStorage> storage;
  std::unordered_set<std::string> known_;
  static inline OrderIDHistoryManager* instance_ = nullptr;
};

void to_json(Json& j, const OrderIDHistoryManager::OrderIDList& list);
// Raises on a document of the wrong shape, so the store falls back to its backup.
void from_json(const Json& j, OrderIDHistoryManager::OrderIDList& list);

}  // namespace Quenfold::QFIAP
