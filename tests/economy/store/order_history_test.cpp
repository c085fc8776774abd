/*
 * Tests two listeners to the end of a purchase: one keeps a bounded list of order ids in a file,
 * the other keeps a spending record in the cloud document and derives a budget status from it.
 * Both are driven by publishing PurchaseEnd on the event bus. For the spending record the fixture
 * plays the part of the document manager, writing each announced update back into the document, so
 * that the next purchase builds on the last. That record also needs a document to be announced
 * before purchases count.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "core/util/json.h"
#include "economy/iap_channel.h"
#include "economy/store/order_id_history_manager.h"
#include "account/dxl/dxl_document.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_manager.h"
#include "core/bus/sticky_channel.h"
#include "economy/packages/packages.h"
#include "economy/shop_type.h"
#include "economy/store/order_data_manager.h"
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
    // The old manager must be gone before the new one is built, since a second one beside it
    // throws.
    history->Flush();
    history.reset();
    history = std::make_unique<OrderIDHistoryManager>();
  }
  std::unique_ptr<OrderIDHistoryManager> history = std::make_unique<OrderIDHistoryManager>();
};

TEST_F(OrderIDHistoryTest, KeepsEveryOrderIdOnceAcrossRestarts) {
  // The result does not matter to the history: the id of a purchase that was not valid is kept
  // too. A missing id, an empty id and a repeated one add nothing.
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
  // The second flush turns the file with GPA.1 alone into the backup. Once the main file is
  // damaged, GPA.2 is lost and GPA.1 remains.
  End(PurchaseResult::success, "GPA.2");
  history->Flush();
  history.reset();
  std::ofstream(DataDir() / "orderIDHistoryPPKey.dat") << R"({"list": [7]})";
  history = std::make_unique<OrderIDHistoryManager>();
  EXPECT_EQ(history->orderIDHistory.list, (std::vector<std::string>{"GPA.1"}));
}

// A history of an older build, longer than the bound and with an id twice, keeps its newest ids
// once each; new ids push the oldest out, on the disk too.
TEST_F(OrderIDHistoryTest, KeepsOnlyTheNewestIdsUpToItsBound) {
  history.reset();
  const std::size_t bound = OrderIDHistoryManager::kKeptIds;
  OrderIDHistoryManager::OrderIDList old;
  for (std::size_t i = 0; i < bound + 500; ++i) old.list.push_back("GPA." + std::to_string(i));
  // A repeat of an id already in the list. It keeps its first place; had it moved to the end, the
  // last id checked below would be GPA.700.
  old.list.push_back("GPA.700");
  std::ofstream(DataDir() / "orderIDHistoryPPKey.dat") << Json(old).dump();
  history = std::make_unique<OrderIDHistoryManager>();
  std::vector<std::string>& list = history->orderIDHistory.list;
  ASSERT_EQ(list.size(), bound);
  // There are 500 more distinct ids than the bound, so GPA.0 to GPA.499 are dropped.
  EXPECT_EQ(list.front(), "GPA.500");
  EXPECT_EQ(list.back(), "GPA." + std::to_string(bound + 499));
  End(PurchaseResult::success, "GPA.new1");
  End(PurchaseResult::success, "GPA.new2");
  End(PurchaseResult::success, "GPA.new1");
  Restart();
  // Read through the manager again, because the reference above pointed into the one that Restart
  // destroyed. Two new ids pushed out GPA.500 and GPA.501; the repeated GPA.new1 neither pushed
  // out a third nor changed the order.
  ASSERT_EQ(history->orderIDHistory.list.size(), bound);
  EXPECT_EQ(history->orderIDHistory.list.front(), "GPA.502");
  EXPECT_EQ(history->GetLastOrderIds(2), (std::vector<std::string>{"GPA.new1", "GPA.new2"}));
}

}  // namespace
}  // namespace Quenfold::QFIAP

namespace Quenfold::QFIAP {
namespace {

constexpr std::int64_t kFivePm = 1'700'067'600;  // 2023-11-15 17:00:00 UTC
constexpr std::int64_t kDay = 86400;

// The order data over a cloud document whose custom data takes the updates, as the document
// manager's does.
class OrderDataTest : public StorageTest {
 protected:
  OrderDataTest() {
    // The clock starts at 16:00, one hour before the daily bucket ends.
    SetUnixTime(kFivePm - 3600);
    EventBus::Instance().AddListener<DxlEventChannel::CustomDataUpdated>(this, [this](DxlEventChannel::CustomDataUpdated& e) {
      updates.push_back(e.key);
      // The update replaces the custom data as a whole, so the existing fields are copied first;
      // otherwise each key would wipe out the others.
      const Json* existing = document->projectCustomDataFields();
      Json custom = existing != nullptr ? *existing : Json::object();
      custom[e.key] = e.data;
      document->UpdateLocalField("custom_data", custom);
    });
  }
  ~OrderDataTest() override {
    manager.reset();
    EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
  }
  // A document holding these entries of the spending record.
  void Document(const std::vector<std::pair<std::int64_t, std::int64_t>>& entries) {
    Json list = Json::array();
    for (const auto& [pt, pv] : entries) list.push_back(Json{{"pt", std::to_string(pt)}, {"pv", std::to_string(pv)}});
    Json game = {{"game_id", "quenfold"}, {"custom_data", {{"purchase_record", {{"purchase_array", list}}}}}};
    Json reply = {{"data", {{"globals", {{"device_id", "device-1"}}}, {"games", Json::array({game})}, {"now", kFivePm}, {"new_user", false}, {"dxlId", "dxl-1"}}}};
    document = std::make_unique<DXLDocument>(reply, "quenfold");
    // The manager holds a plain pointer to a document the fixture owns, so it is set anew each
    // time the document is replaced.
    dxl.currentDocument = document.get();
  }
  void Announce() {
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DXLManager>>(&dxl));
  }
  void Buy(PurchaseResult result = PurchaseResult::success, const char* orderId = "GPA.1") {
    std::optional<PurchaseResponse> response;
    if (orderId != nullptr) response.emplace(orderId);
    EventBus::Instance().Publish(IAPChannel::PurchaseEnd(package.get(), result, response));
  }
  std::string Custom(const char* key) const {
    // Needs a document with custom data. Text comes back bare and anything else as its JSON text,
    // so a number 20 compares as "20".
    const Json& value = (*document->projectCustomDataFields())[key];
    return value.is_string() ? value.get<std::string>() : value.dump();
  }

  std::unique_ptr<DXLDocument> document;
  DXLManager dxl;
  std::vector<std::string> updates;
  // Declared before the package, whose initializer uses it; members are initialized in the order
  // of declaration.
  const CurrencyPackage::Tags noTags;
  std::unique_ptr<CurrencyPackage> package = CurrencyPackage::Create<MagicPackage>(
      std::string("22_magic_10"), std::vector<PayingStatus>{PayingStatus::regular}, OfferType::none,
      std::vector<ShopType>{ShopType::defaultShop()}, false, noTags);
  std::unique_ptr<OrderDataManager> manager = std::make_unique<OrderDataManager>();
};

TEST_F(OrderDataTest, PurchasesOfOneDayShareAnEntryAndRaiseTheBudget) {
  Document({});
  Announce();
  EXPECT_EQ(Custom("budget_status"), "zero");
  // Drops the update made by the announcement itself, so the list below shows what one purchase
  // sends, and in which order.
  updates.clear();
  Buy();
  EXPECT_EQ(updates, (std::vector<std::string>{"purchase_lifetime", "purchase_total_number", "purchase_record", "budget_status"}));
  Buy(PurchaseResult::success, "GPA.2");
  const std::vector<OrderDataManager::OrderData> entries = manager->GetCurrentDataFromDXL();
  ASSERT_EQ(entries.size(), 1u);
  // An entry is stamped with the end of its bucket, not with the time of the purchase: both were
  // made at 16:00 and carry 17:00. Each adds 10, which gives 20.
  EXPECT_EQ(entries[0].timestamp, kFivePm);
  EXPECT_EQ(entries[0].packageValue, 20);
  EXPECT_EQ(Custom("budget_status"), "medium");
  EXPECT_EQ(Custom("purchase_lifetime"), "20");
  EXPECT_EQ(Custom("purchase_total_number"), "2");
  // At 17:00:00 the next bucket begins.
  SetUnixTime(kFivePm);
  Buy(PurchaseResult::success, "GPA.3");
  ASSERT_EQ(manager->GetCurrentDataFromDXL().size(), 2u);
  EXPECT_EQ(manager->GetCurrentDataFromDXL()[1].timestamp, kFivePm + kDay);
}

TEST_F(OrderDataTest, OnlyAcceptedPurchasesWithAnOrderIdCountAndNothingBeforeTheDocument) {
  // Made before any document is announced. It must not be recorded later either, which the empty
  // record at the end shows.
  Buy();
  Document({});
  Announce();
  updates.clear();
  Buy(PurchaseResult::notValid);
  Buy(PurchaseResult::canceled, nullptr);
  Buy(PurchaseResult::success, nullptr);
  Buy(PurchaseResult::success, "");
  EXPECT_TRUE(updates.empty());
  EXPECT_TRUE(manager->GetCurrentDataFromDXL().empty());
}

TEST_F(OrderDataTest, BudgetStatusAndExpiry) {
  struct Case {
    std::vector<std::pair<std::int64_t, std::int64_t>> entries;
    std::string status;
    std::size_t kept;
  };
  // The status follows the sum of the kept entries: 19 is small, 20 to 99 medium, and 60 + 40 =
  // 100 large. An entry exactly 30 days before 17:00 still counts, and one second older is
  // dropped, leaving 5. The limit is counted from 17:00, not from the clock at 16:00, by which
  // that dropped entry would be younger than 30 days.
  const std::vector<Case> cases = {
      {{}, "zero", 0},
      {{{kFivePm, 19}}, "small", 1},
      {{{kFivePm, 20}}, "medium", 1},
      {{{kFivePm, 99}}, "medium", 1},
      {{{kFivePm, 60}, {kFivePm - kDay, 40}}, "large", 2},
      {{{kFivePm - 30 * kDay, 50}}, "medium", 1},
      {{{kFivePm - 30 * kDay - 1, 50}, {kFivePm, 5}}, "small", 1},
  };
  for (const Case& c : cases) {
    // Without this the new manager would be built while the old one still exists, since the
    // assignment destroys the old one last.
    manager.reset();
    manager = std::make_unique<OrderDataManager>();
    Document(c.entries);
    Announce();
    EXPECT_EQ(manager->GetCurrentDataFromDXL().size(), c.kept) << c.status;
    EXPECT_EQ(Custom("budget_status"), c.status);
  }
}

}  // namespace
}  // namespace Quenfold::QFIAP
