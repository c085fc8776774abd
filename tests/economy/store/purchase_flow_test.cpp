#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/model_animator.h"
#include "core/bus/event_bus.h"
#include "core/storage/qf_player_prefs.h"
#include "economy/currencies_channel.h"
#include "economy/iap_channel.h"
#include "economy/packages/catalogs.h"
#include "economy/packages/currency_assets.h"
#include "economy/store/iap_layer.h"
#include "economy/store/purchase_manager.h"
#include "economy/store/store_iap_initializer.h"
#include "economy/store/store_iap_purchase_event_data.h"
#include "platform/scene/scene_object.h"
#include "platform/store/local_store.h"
#include "platform/system/application.h"
#include "support/storage_fixture.h"

namespace Quenfold::QFIAP {
namespace {

using platform::store::LocalStore;
using StoreIAP::ReceiptCheck;
using StoreIAP::StoreIAPInitializer;
using Kind = LocalStore::Outcome::Kind;

constexpr const char* kSku = "10_magic_10";

struct End {
  std::string sku;
  PurchaseResult result;
  std::optional<std::string> orderId;
};

// The store layer over the local store, with a server check the test answers.
class PurchaseFlowTest : public StorageTest {
 protected:
  PurchaseFlowTest() {
    platform::Application::SetDebugBuildForTests(true);
    platform::SceneObject::Create(QFModel::kRoutineHostName)->AddComponent<ModelAnimator>();
    platform::store::PurchaseService::SetInstance(&store);
    Boot();
  }
  ~PurchaseFlowTest() override {
    Shutdown();
    platform::store::PurchaseService::SetInstance(nullptr);
  }

  void Shutdown() {
    manager.reset();
    IAPLayer::ResetInstance();
    StoreIAPInitializer::ResetInstance();
    CurrencyAssets::ResetInstance();
    DefaultMagicPackages::ResetInstance();
  }

  // A start of the game: catalogs, the purchase manager and the store layer over the store.
  void Boot(int countdown = 5) {
    CurrencyAssets::SetInstance(std::make_unique<CurrencyAssets>(std::vector<IProductProvider*>{&DefaultMagicPackages::Instance()}));
    EventBus::Instance().AddListener<IAPChannel::PurchaseEnd>(this, [this](IAPChannel::PurchaseEnd& e) {
      ends.push_back({e.package->sku, e.result, e.response ? std::optional(e.response->orderId) : std::nullopt});
    });
    EventBus::Instance().AddListener<CurrenciesChannel::UpdateCurrencyQuantity<Currency::Magic>>(
        this, [this](auto& e) { granted += e.quantity; });
    EventBus::Instance().AddListener<IAPChannel::PackagesReady>(this, [this](auto&) { ++packagesReady; });
    manager = std::make_unique<PurchaseManager>();
    StoreIAPInitializer::Instance().SetValidator([this](const StoreIAP::StoreIAPPurchaseEventData& data, auto done) {
      checked.push_back(data.GetValidationData());
      if (check) done(*check);
    });
    IAPLayer::Instance().Init(manager.get(), countdown, [this](bool success) { started.push_back(success); });
    Step();
  }
  // The game quits (its settings saved) and starts again.
  void Restart() {
    QFPlayerPrefs::Save(true);
    Shutdown();
    EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
    store.Restart();
    ResetStores();
    ends.clear();
    granted = 0;
    Boot();
  }
  void Buy(const char* sku = kSku) {
    EventBus::Instance().Publish(IAPChannel::PurchaseStart(CurrencyAssets::Instance().GetPackage(sku)));
    Step();
  }

  LocalStore store;
  std::unique_ptr<PurchaseManager> manager;
  std::optional<ReceiptCheck> check = ReceiptCheck::accepted;
  std::vector<std::vector<std::pair<std::string, std::string>>> checked;
  std::vector<End> ends;
  std::vector<bool> started;
  int granted = 0;
  int packagesReady = 0;
};

TEST_F(PurchaseFlowTest, PurchaseSequences) {
  struct Case {
    const char* name;
    LocalStore::Outcome outcome;
    std::optional<ReceiptCheck> check;
    int granted;
    PurchaseResult result;
    bool hasOrderId;
    bool confirmed;
  };
  const std::vector<Case> cases = {
      {"fake receipt, check skipped", {Kind::Succeed, "fake"}, ReceiptCheck::refused, 10, PurchaseResult::success, true, true},
      {"accepted", {Kind::Succeed, "googleplay"}, ReceiptCheck::accepted, 10, PurchaseResult::success, true, true},
      {"refused", {Kind::Succeed, "googleplay"}, ReceiptCheck::refused, 0, PurchaseResult::notValid, true, true},
      {"unchecked", {Kind::Succeed, "appleappstore"}, ReceiptCheck::unchecked, 0, PurchaseResult::notValid, true, false},
      {"empty transaction id", {Kind::Succeed, "googleplay", {}, true}, ReceiptCheck::accepted, 0, PurchaseResult::notValid, true, true},
      {"cancelled", {Kind::Cancel}, ReceiptCheck::accepted, 0, PurchaseResult::canceled, false, false},
      {"failed", {Kind::Fail}, ReceiptCheck::accepted, 0, PurchaseResult::failed, false, false},
      {"completed twice", {Kind::CompleteTwice, "googleplay"}, ReceiptCheck::accepted, 10, PurchaseResult::success, true, true},
  };
  for (const Case& c : cases) {
    ends.clear();
    granted = 0;
    check = c.check;
    const std::size_t confirmedBefore = store.Confirmed().size();
    store.ScriptNextPurchase(c.outcome);
    Buy();
    Step();
    EXPECT_EQ(granted, c.granted) << c.name;
    ASSERT_EQ(ends.size(), 1u) << c.name;
    EXPECT_EQ(ends[0].result, c.result) << c.name;
    EXPECT_EQ(ends[0].orderId.has_value(), c.hasOrderId) << c.name;
    EXPECT_EQ(store.Confirmed().size() - confirmedBefore, c.confirmed ? 1u : 0u) << c.name;
    EXPECT_FALSE(IAPLayer::Instance().IsPurchaseWaiting()) << c.name;
  }
}

TEST_F(PurchaseFlowTest, AnUncheckedPurchaseIsCheckedAgainAndGrantedAtTheNextStart) {
  check = ReceiptCheck::unchecked;
  store.SetReceiptStore("googleplay");
  Buy();
  ASSERT_EQ(ends.size(), 1u);
  const std::optional<std::string> orderId = ends[0].orderId;
  EXPECT_EQ(granted, 0);
  check = ReceiptCheck::accepted;
  Restart();
  EXPECT_EQ(granted, 10);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].result, PurchaseResult::success);
  EXPECT_EQ(ends[0].orderId, orderId);
  EXPECT_TRUE(store.OpenTransactions().empty());
  Restart();
  EXPECT_EQ(granted, 0);
  EXPECT_TRUE(ends.empty());
}

TEST_F(PurchaseFlowTest, APurchaseWaitingForPaymentIsGrantedWhenPaidAfterARestart) {
  store.ScriptNextPurchase({Kind::Defer});
  Buy();
  EXPECT_TRUE(ends.empty());
  EXPECT_TRUE(IAPLayer::Instance().IsPurchaseWaiting());
  Restart();
  ASSERT_TRUE(IAPLayer::Instance().Request().has_value());
  EXPECT_EQ(IAPLayer::Instance().Request()->sku, kSku);
  store.ReleaseDeferred();
  Step();
  EXPECT_EQ(granted, 10);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].result, PurchaseResult::success);
}

TEST_F(PurchaseFlowTest, EveryPurchaseStartGetsOneEnd) {
  check.reset();  // the first purchase's check never answers
  store.SetReceiptStore("googleplay");
  Buy();
  EXPECT_TRUE(ends.empty());
  Buy("4_magic_5");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].sku, "4_magic_5");
  EXPECT_EQ(ends[0].result, PurchaseResult::failed);
}

TEST_F(PurchaseFlowTest, APurchaseBeforeTheStoreIsReadyFailsAtOnce) {
  Shutdown();
  EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
  store.Restart();
  store.HoldAnswers(true);
  Boot();
  EventBus::Instance().Publish(IAPChannel::PurchaseStart(CurrencyAssets::Instance().GetPackage(kSku)));
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].result, PurchaseResult::failed);
}

TEST_F(PurchaseFlowTest, AFreePackageEndsOneFrameLater) {
  auto package = CurrencyPackage::Create<CurrencyPackage>("daily_free_magic", CurrencyPackage::Targets{}, OfferType::none, true,
                                                          CurrencyPackage::Tags{});
  EventBus::Instance().Publish(IAPChannel::PurchaseStart(package.get()));
  EXPECT_TRUE(ends.empty());
  Step();
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].result, PurchaseResult::skippedFlow);
  EXPECT_FALSE(ends[0].orderId.has_value());
}

TEST_F(PurchaseFlowTest, StoreStartUp) {
  EXPECT_EQ(started, std::vector{true});
  EXPECT_EQ(packagesReady, 1);
  CurrencyPackage* package = CurrencyAssets::Instance().GetPackage(kSku);
  EXPECT_EQ(package->displayPrice, "$10.00");
  EXPECT_EQ(package->currencyCode, "USD");

  // Slower than the countdown: the start-up goes on, the packages still arrive.
  Shutdown();
  EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
  store.Restart();
  store.HoldAnswers(true);
  started.clear();
  packagesReady = 0;
  Boot(5);
  Step(60 * 5 + 5);
  EXPECT_EQ(started, std::vector{false});
  store.ReleaseAnswers();
  EXPECT_EQ(started, std::vector{false});
  EXPECT_EQ(packagesReady, 1);

  // A store that fails to start.
  Shutdown();
  EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
  store.Restart();
  store.ScriptInitFailure(platform::store::InitializationFailureReason::PurchasingUnavailable);
  started.clear();
  Boot(5);
  Step(60 * 6);
  EXPECT_EQ(started, std::vector{false});
  EXPECT_EQ(IAPLayer::Instance().GetState(), IAPLayer::IAPState::initializing);
}

TEST_F(PurchaseFlowTest, PackagesStatusTwiceFromOneSenderCallsTheSecondOnce) {
  Shutdown();
  EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
  store.Restart();
  store.HoldAnswers(true);
  Boot();
  int first = 0, second = 0;
  int sender = 0;
  EventBus::Instance().Publish(IAPChannel::PackagesStatus(&sender, [&] { ++first; }));
  EventBus::Instance().Publish(IAPChannel::PackagesStatus(&sender, [&] { ++second; }));
  store.ReleaseAnswers();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EventBus::Instance().Publish(IAPChannel::PackagesStatus(&sender, [&] { ++first; }));
  EXPECT_EQ(first, 1);
}

TEST_F(PurchaseFlowTest, TheCheckSendsTheReceiptFieldsInOrderWithAnInvariantPrice) {
  store.SetPrice(kSku, 1.99, "1,99 €", "EUR");
  Restart();
  store.SetReceiptStore("googleplay");
  Buy();
  ASSERT_EQ(checked.size(), 1u);
  const auto& fields = checked[0];
  ASSERT_EQ(fields.size(), 4u);
  EXPECT_EQ(fields[0].first, "data");
  EXPECT_NE(fields[0].second.find("\"orderId\""), std::string::npos);
  EXPECT_EQ(fields[1].first, "signature");
  EXPECT_EQ(fields[2], (std::pair<std::string, std::string>{"currency", "EUR"}));
  EXPECT_EQ(fields[3], (std::pair<std::string, std::string>{"price", "1.99"}));
}

TEST_F(PurchaseFlowTest, ARestoredSkuNoCatalogKnowsIsForgotten) {
  QFPlayerPrefs::SetPref(IAPLayer::lastPurchaseRequestSKU, "3_magic_99");
  IAPLayer::ResetInstance();
  EXPECT_FALSE(IAPLayer::Instance().Request().has_value());
  EXPECT_FALSE(QFPlayerPrefs::HasKey(IAPLayer::lastPurchaseRequestSKU));
}

}  // namespace
}  // namespace Quenfold::QFIAP
