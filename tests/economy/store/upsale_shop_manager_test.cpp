/*
 * Plays sequences of shop and purchase messages to an UpsaleShopManager and checks whether it has
 * an upsale shop on offer at the end. Each case is a list of steps that the test body turns into
 * bus messages or direct calls, in order. The manager finds packages through CurrencyAssets, which
 * SetUp points at a small catalog with a single upsale mapping. A listener in the test plays the
 * store and answers status requests only when the case says it is ready.
 */
#include "economy/store/upsale_shop_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "economy/iap_channel.h"
#include "economy/packages/currency_assets.h"
#include "economy/shop/shop_model.h"
#include "economy/shop_channel.h"
#include "events/dashboard_events_manager.h"
#include "economy/support/shop_support.h"

namespace Quenfold {
namespace {

DashboardEvent EventOfBundle(const char* bundle) {
  DashboardEvent event;
  event.functionalityBundle = bundle;
  return event;
}

using QFIAP::ShopModel;
using QFIAP::ShopType;

// Maps one bought package to its upsale.
class UpsaleCatalog : public Testing::ListCatalog {
 public:
  // Compares pointers, not SKUs, so the bought package must be the very object that SetUp made.
  // Shop type and paying status play no part in the answer.
  CurrencyPackage* GetUpsalePackage(CurrencyPackage* bought, const ShopType&, PayingStatus) override {
    return bought == from ? to : nullptr;
  }
  CurrencyPackage* from = nullptr;
  CurrencyPackage* to = nullptr;
};

class Manager : public QFIAP::UpsaleShopManager {
 public:
  Manager() : UpsaleShopManager(nullptr) {}

 protected:
  // Answers yes without a settings module, since the constructor above passes nullptr for it.
  bool ModuleHasUpsaleShop() const override { return true; }
};

// A dashboard manager that reports one active event whenever it is asked. The SaleEvent step
// publishes a pointer to it.
class SaleEvent : public DashboardEventsManager {
 public:
  IDashboardEventInternalManager* GetEventInternalManager(std::string_view) override { return nullptr; }
  const DashboardEvent* GetActiveEvent() const override { return &event; }
  DashboardEvent event = EventOfBundle("special_sale_limited");
};

// The closing steps differ in the flag they send: CloseDefaultBought and CloseOtherShop pass true,
// CloseDefaultEmpty passes false.
enum class Step { OpenDefault, CloseDefaultBought, CloseDefaultEmpty, CloseOtherShop, Bought, BoughtUnmapped, Refused, Cleared, SaleEvent };

// One sequence with its expected outcome: storeReady decides whether status requests get their
// callback, valid is what IsUpsaleShopValid() must return after the last step.
struct Case {
  const char* name;
  std::vector<Step> steps;
  bool storeReady;
  bool valid;
};

class UpsaleRecord : public ::testing::TestWithParam<Case> {
 protected:
  // The vector owns the packages, while the catalog and the fixture keep plain pointers to them.
  // The third package is in the catalog too, but has no upsale: buying 10_magic_2 leads to
  // 20_magic_4, buying 50_magic_9 leads to nullptr.
  void SetUp() override {
    auto make = [this](const char* sku) {
      owned.push_back(CurrencyPackage::Create<MagicPackage>(sku, std::vector<PayingStatus>{PayingStatus::nonPayer}, OfferType::none,
                                                            std::vector<ShopType>{ShopType::defaultShop()}, false, std::nullopt));
      owned.back()->displayPrice = "$4.99";
      catalog.packages.push_back(owned.back().get());
      return owned.back().get();
    };
    catalog.from = make("10_magic_2");
    catalog.to = make("20_magic_4");
    unmapped = make("50_magic_9");
    CurrencyAssets::SetInstance(std::make_unique<CurrencyAssets>(std::vector<IProductProvider*>{&catalog}));
  }
  // The bus and the registry outlive the fixture. The sticky provider message holds the address of
  // the sale member and the registry that of the catalog, so both must go before those members are
  // destroyed, or the next case would meet dangling pointers.
  void TearDown() override {
    EventBus::Instance().RemoveAllListeners(this);
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>();
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<QFIAP::UpsaleShopManager>>();
    CurrencyAssets::ResetInstance();
  }

  UpsaleCatalog catalog;
  std::vector<std::unique_ptr<CurrencyPackage>> owned;
  CurrencyPackage* unmapped = nullptr;
  SaleEvent sale;
};

TEST_P(UpsaleRecord, DecidesWhetherTheOfferFollows) {
  const Case& c = GetParam();
  IEventBus& bus = EventBus::Instance();
  // Registered before the manager is made, so a status request is answered from the start.
  // Withholding the callback is how a store that has not loaded is played.
  bus.AddListener<IAPChannel::PackagesStatus>(this, [&c](IAPChannel::PackagesStatus& e) {
    if (c.storeReady && e.callback) e.callback();
  });
  Manager manager;
  auto defaultShop = std::make_shared<ShopModel>(ShopType::defaultShop());
  auto otherShop = std::make_shared<ShopModel>(ShopType::zeroShop());
  for (Step step : c.steps) {
    switch (step) {
      case Step::OpenDefault: bus.Publish(ShopChannel::ShopModalOpened(defaultShop)); break;
      case Step::CloseDefaultBought: bus.Publish(ShopChannel::ShopModalFinished(defaultShop, true)); break;
      case Step::CloseDefaultEmpty: bus.Publish(ShopChannel::ShopModalFinished(defaultShop, false)); break;
      case Step::CloseOtherShop: bus.Publish(ShopChannel::ShopModalFinished(otherShop, true)); break;
      case Step::Bought: bus.Publish(IAPChannel::PurchaseEnd(catalog.from, PurchaseResult::success)); break;
      case Step::BoughtUnmapped: bus.Publish(IAPChannel::PurchaseEnd(unmapped, PurchaseResult::success)); break;
      case Step::Refused: bus.Publish(IAPChannel::PurchaseEnd(catalog.from, PurchaseResult::notValid)); break;
      case Step::Cleared: manager.ClearUpsaleData(); break;
      case Step::SaleEvent:
        bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(&sale));
        break;
    }
  }
  EXPECT_EQ(manager.IsUpsaleShopValid(), c.valid) << c.name;
  // The model is examined only when an offer is expected. Its cheapest package must be the mapped
  // one, 20_magic_4, not the 10_magic_2 just bought.
  if (c.valid) {
    ASSERT_NE(manager.GetUpsaleShopModel(), nullptr);
    EXPECT_EQ(manager.GetUpsaleShopModel()->GetLowestPricePackage(), catalog.to);
  }
}

using S = Step;
// Each case after the first changes something in the open, buy, close sequence. In "no purchase,
// an earlier one noted" the first visit earns an offer, and the second visit, closed with false,
// must take it away. The two "cleared" cases belong together: ClearUpsaleData() forgets the old
// purchase, yet a new one brings the offer back. The refused receipt shows that a closing flag of
// true is not enough without a successful purchase.
INSTANTIATE_TEST_SUITE_P(
    Steps, UpsaleRecord,
    ::testing::Values(Case{"purchase and close", {S::OpenDefault, S::Bought, S::CloseDefaultBought}, true, true},
                      Case{"store not loaded", {S::OpenDefault, S::Bought, S::CloseDefaultBought}, false, false},
                      Case{"no purchase, an earlier one noted",
                           {S::OpenDefault, S::Bought, S::CloseDefaultBought, S::OpenDefault, S::CloseDefaultEmpty}, true, false},
                      Case{"a sale event", {S::SaleEvent, S::OpenDefault, S::Bought, S::CloseDefaultBought}, true, false},
                      Case{"no mapping", {S::OpenDefault, S::BoughtUnmapped, S::CloseDefaultBought}, true, false},
                      Case{"another shop closed after", {S::OpenDefault, S::Bought, S::CloseDefaultBought, S::CloseOtherShop}, true, false},
                      Case{"cleared after the modal",
                           {S::OpenDefault, S::Bought, S::CloseDefaultBought, S::Cleared, S::OpenDefault, S::CloseDefaultEmpty},
                           true, false},
                      Case{"cleared, then bought again",
                           {S::OpenDefault, S::Bought, S::CloseDefaultBought, S::Cleared, S::OpenDefault, S::Bought,
                            S::CloseDefaultBought},
                           true, true},
                      Case{"a refused receipt", {S::OpenDefault, S::Refused, S::CloseDefaultBought}, true, false}));

}  // namespace
}  // namespace Quenfold
