#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "economy/iap_channel.h"
#include "economy/store/order_id_history_manager.h"
#include "support/storage_fixture.h"

namespace Quenfold::QFIAP {
namespace {

class OrderIDHistoryTest : public StorageTest {
 protected:
  ~OrderIDHistoryTest() override { history.reset(); }
  void End(PurchaseResult result, std::optional<std::string> orderId) {
    std::optional<PurchaseResponse> response;
    if (orderId) response.emplace(*orderId);
    EventBus::Instance().Publish(IAPChannel::PurchaseEnd(nullptr, result, response));
  }
  // The game quits and starts again.
  void Restart() {
    history->Flush();
    history.reset();
    history = std::make_unique<OrderIDHistoryManager>();
  }
  std::unique_ptr<OrderIDHistoryManager> history = std::make_unique<OrderIDHistoryManager>();
};

TEST_F(OrderIDHistoryTest, KeepsEveryOrderIdOnceAcrossRestarts) {
  End(PurchaseResult::success, "GPA.1");
  End(PurchaseResult::notValid, "GPA.2");
  End(PurchaseResult::canceled, std::nullopt);
  End(PurchaseResult::success, "");
  End(PurchaseResult::success, "GPA.1");
  Restart();
  EXPECT_EQ(history->orderIDHistory.list, (std::vector<std::string>{"GPA.1", "GPA.2"}));
  End(PurchaseResult::success, "GPA.3");
  EXPECT_EQ(history->GetLastOrderIds(10), (std::vector<std::string>{"GPA.1", "GPA.2", "GPA.3"}));
  EXPECT_EQ(history->GetLastOrderIds(2), (std::vector<std::string>{"GPA.2", "GPA.3"}));
  EXPECT_THROW(OrderIDHistoryManager(), Exception);
}

TEST_F(OrderIDHistoryTest, ADamagedFileFallsBackToTheBackupOrStartsEmpty) {
  End(PurchaseResult::success, "GPA.1");
  history->Flush();
  End(PurchaseResult::success, "GPA.2");
  history->Flush();
  history.reset();
  std::ofstream(DataDir() / "orderIDHistoryPPKey.dat") << R"({"list": [7]})";
  history = std::make_unique<OrderIDHistoryManager>();
  EXPECT_EQ(history->orderIDHistory.list, (std::vector<std::string>{"GPA.1"}));
}

}  // namespace
}  // namespace Quenfold::QFIAP
