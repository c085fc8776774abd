/*
 * Checks which packages and shops a game variant offers. Split-test catalogs take their group from
 * data published on the event bus; the IAP module turns its shop_manager_type into a list of
 * catalogs and a shop manager, and adds campaign sales to them. The shop managers then pick the
 * shop to open from the balances, the welcome flag and the live event, all but the flag reaching
 * them over the bus. Catalogs are singletons and announcements are sticky, so the tests reset or
 * remove them between cases, or one case would change the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/modules/split_test_server_data.h"
#include "core/util/exceptions.h"
#include "economy/packages/catalogs.h"
#include "economy/packages/currency_assets.h"
#include "economy/store/iap_layer.h"
#include "economy/store/iap_qf_module.h"
#include "basement/default_power_packages.h"
#include "economy/converters/currency_converter.h"
#include "economy/store/diamond_shop_manager.h"
#include "economy/store/shop_managers.h"
#include "events/dashboard_events_manager.h"
#include "economy/store/upsale_shop_manager.h"
#include "economy/packages/keep_multiplier_packages.h"
#include "economy/store/splittest_packages.h"
#include "economy/store/welcome_shop_flag.h"
#include "economy/currencies_channel.h"
#include "economy/shop/shop_model.h"
#include "economy/shop_channel.h"
#include "core/bus/sticky_channel.h"
#include "net/split_test_channel.h"
#include "economy/store/local_store.h"
#include "support/net/split_test_routes.h"
#include "support/storage_fixture.h"

namespace Quenfold {
namespace {

using QFIAP::ShopType;

// Keeps the order of the packages, so comparing two results also compares the order in which a
// shop lists them.
std::vector<std::string> Skus(const std::vector<CurrencyPackage*>& packages) {
  std::vector<std::string> skus;
  for (const CurrencyPackage* package : packages) skus.push_back(package->sku);
  return skus;
}

// A split-test payload naming one resource's value.
std::shared_ptr<SplitTestServerData> Data(const std::string& name, const std::string& value) {
  // Goes through payload text and the JSON parser, so the catalogs get the data in the form that a
  // server's answer would give.
  const std::string payload = qftest::SplitTestPayloads::Of({{"shop", 1, {}, {{name, value}}}});
  return std::make_shared<SplitTestServerData>(Json::parse(payload));
}

class SplittestCatalogTest : public StorageTest {
 protected:
  // The group in force lives in these singletons and would otherwise carry over into the next
  // test.
  ~SplittestCatalogTest() override {
    OrlunSplittestPackages::ResetInstance();
    CravelSplitTestPackages::ResetInstance();
  }
  void Update(const std::string& name, const std::string& value) {
    EventBus::Instance().Publish(SplitTestChannel::SplitTestDataUpdate(nullptr, Data(name, value)));
  }
  std::vector<std::string> Default(PayingStatus status) {
    // OfferType::any leaves the offer out of the choice, so only the shop, the paying status and
    // the group matter.
    return Skus(OrlunSplittestPackages::Instance().GetValidPackages(ShopType::defaultShop(), status, OfferType::any));
  }
};

TEST_F(SplittestCatalogTest, TheGroupInForceChoosesTheShopsPackages) {
  struct Case {
    const char* value;  // nullptr: no update
    PayingStatus status;
    std::vector<std::string> skus;
  };
  // No update and an empty value both keep the default group. A group that no package belongs to,
  // such as v9, gives an empty shop and does not fall back to the default.
  const std::vector<Case> cases = {
      {nullptr, PayingStatus::regular, {"22_magic_10", "2_magic_2", "10_magic_5"}},
      {nullptr, PayingStatus::whale, {"10_magic_10", "50_magic_25", "110_magic_50"}},
      {"", PayingStatus::regular, {"22_magic_10", "2_magic_2", "10_magic_5"}},
      {"orl1_magic_shop_v3", PayingStatus::regular, {"1_magic_2_v3", "10_magic_10_v3", "25_magic_20_v3"}},
      {"orl1_magic_shop_v3", PayingStatus::nonPayer, {"1_magic_2_v3", "4_magic_5_v3", "10_magic_10_v3"}},
      {"orl1_magic_shop_v9", PayingStatus::regular, {}},
  };
  for (const Case& c : cases) {
    OrlunSplittestPackages::ResetInstance();
    // Makes the catalog before the update is published, so that it is there to hear it.
    OrlunSplittestPackages::Instance();
    if (c.value != nullptr) Update(MagicSplittestPackages::resourceName, c.value);
    EXPECT_EQ(Default(c.status), c.skus) << (c.value ? c.value : "default");
  }
  // Data about other resources keeps the group.
  OrlunSplittestPackages::ResetInstance();
  OrlunSplittestPackages::Instance();
  // The value is a real group's name under another resource's name, so an unchanged group shows
  // that the resource name is what counts.
  Update("something_else", "orl1_magic_shop_v3");
  EXPECT_EQ(OrlunSplittestPackages::Instance().CurrentGroup(MagicSplittestPackages::resourceName), "orl1_magic_shop_v2");
}

TEST_F(SplittestCatalogTest, TheStoreListsEveryGroupAndTheCravelCatalogIsTheSame) {
  const std::vector<std::string> orlun = Skus(OrlunSplittestPackages::Instance().GetAllPackages());
  // The store needs the products of all groups, whichever is in force: 35 packages here, while one
  // shop for one status shows three.
  EXPECT_EQ(orlun.size(), 19u + 16u);
  EXPECT_EQ(Skus(CravelSplitTestPackages::Instance().GetAllPackages()), orlun);
}

TEST_F(SplittestCatalogTest, UpsaleLookups) {
  MagicSplittestPackages& catalog = OrlunSplittestPackages::Instance();
  CurrencyPackage* bought = catalog.GetPackage("22_magic_10");
  struct Case {
    CurrencyPackage* package;
    ShopType shop;
    PayingStatus status;
    const char* offered;
  };
  // The upsale has the same price and twice the magic: 22_magic_10 leads to 44_magic_10. It is
  // found for v3 packages even while the default group is in force. The shop and the status must
  // fit the package bought: a whale's default shop does not list 22_magic_10, so nothing is
  // offered. The last case has a known sku but another catalog's package object, which shows that
  // the lookup does not go by sku.
  const std::vector<Case> cases = {
      {bought, ShopType::defaultShop(), PayingStatus::regular, "44_magic_10"},
      {bought, ShopType::defaultShop(), PayingStatus::nonPayer, "44_magic_10"},
      {bought, ShopType::newGameShop(), PayingStatus::regular, nullptr},
      {bought, ShopType::defaultShop(), PayingStatus::whale, nullptr},
      {catalog.GetPackage("75_magic_60_v3"), ShopType::defaultShop(), PayingStatus::whale, "150_magic_60_v3"},
      {CravelSplitTestPackages::Instance().GetPackage("22_magic_10"), ShopType::defaultShop(), PayingStatus::regular, nullptr},
  };
  for (const Case& c : cases) {
    CurrencyPackage* offered = catalog.GetUpsalePackage(c.package, c.shop, c.status);
    // Both sides become optionals, so "no offer" and a wrong sku are compared and printed in the
    // same way.
    EXPECT_EQ(offered ? std::optional(offered->sku) : std::nullopt, c.offered ? std::optional(std::string(c.offered)) : std::nullopt)
        << c.package->sku << " " << c.shop.ToString() << " " << ToString(c.status);
  }
}

class IAPQFModuleTest : public StorageTest {
 protected:
  IAPQFModuleTest() { platform::store::PurchaseService::SetInstance(&store); }
  // The module goes first, while the catalogs and the store it was started with are still there.
  ~IAPQFModuleTest() override {
    module.reset();
    CurrencyAssets::ResetInstance();
    platform::store::PurchaseService::SetInstance(nullptr);
  }
  platform::store::LocalStore store;
  // Made by its initializer, before the constructor's body sets the store; the tests reach the
  // store only later, through AtStartApp. Tests replace it to get a fresh start.
  std::unique_ptr<QFIAP::IAPQFModule> module = std::make_unique<QFIAP::IAPQFModule>();
};

TEST_F(IAPQFModuleTest, TheCatalogsOfEachShopManagerType) {
  struct Case {
    const char* type;
    // The order counts: providers are compared position by position.
    std::vector<const std::type_info*> providers;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"magic", {&typeid(DefaultMagicPackages)}, nullptr},
      {"magic_and_diamonds",
       {&typeid(DefaultDiamondPackages), &typeid(WelcomeDiamondPackages), &typeid(NarrowLossShopPackage), &typeid(DefaultPiggyBankPackages)},
       nullptr},
      {"sdr1_magic_and_diamonds",
       {&typeid(WelcomeMagicPackages), &typeid(DefaultDiamondPackages), &typeid(NarrowLossShopPackage), &typeid(DefaultPiggyBankPackages),
        &typeid(DefaultKeepMultiplierPackages)},
       nullptr},
      {"magic_orlun",
       {&typeid(WelcomeMagicPackages), &typeid(OrlunSplittestPackages), &typeid(PowerCatalogSlot), &typeid(DefaultMagicOrlunPackages)},
       nullptr},
      {"magic_cravel", {&typeid(WelcomeMagicPackages), &typeid(CravelSplitTestPackages), &typeid(DefaultMagicOrlunPackages)}, nullptr},
      {"versus", {}, QFIAP::IAPQFModule::versusMessage},
      {"tournament", {}, QFIAP::IAPQFModule::unknownTypeMessage},
  };
  for (const Case& c : cases) {
    // The type is read when the providers are asked for, so one module serves all the cases
    // without being started.
    module->shop_manager_type.OverwriteValue(c.type);
    if (c.error != nullptr) {
      // A try block and not EXPECT_THROW, because the message is checked too. The failure line is
      // reached only if nothing was thrown.
      try {
        module->GetProductProviders();
        ADD_FAILURE() << c.type;
      } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), c.error) << c.type;
      }
      continue;
    }
    std::vector<const std::type_info*> types;
    // typeid of the dereferenced pointer gives the provider's dynamic type, not the interface.
    for (IProductProvider* provider : module->GetProductProviders()) types.push_back(&typeid(*provider));
    // Stops here on a different size, since the loop below indexes both lists.
    ASSERT_EQ(types.size(), c.providers.size()) << c.type;
    for (std::size_t i = 0; i < types.size(); ++i) EXPECT_EQ(*types[i], *c.providers[i]) << c.type << " " << i;
  }
}

TEST_F(IAPQFModuleTest, LoadsWhenThePackagesAreInOrTheCountdownRanOut) {
  struct Case {
    const char* name;
    bool hold;
    // At 60 frames a second these are four and six seconds, on either side of the countdown.
    int frames;
    bool loaded;
  };
  for (const Case& c : {Case{"store answers", false, 1, true}, Case{"store silent, before the countdown", true, 60 * 4, false},
                        Case{"store silent, countdown over", true, 60 * 6, true}}) {
    // A module starts once, so each case gets its own. The old one is destroyed at this
    // assignment, after the new one is built and before it starts.
    module = std::make_unique<QFIAP::IAPQFModule>();
    store.Restart();
    store.HoldAnswers(c.hold);
    int loads = 0;
    // Success counts 1 and failure 100, so a total of 1 can only mean a single successful call. A
    // silent store still loads with success once the countdown is over: the game must not wait for
    // it forever.
    module->OnReady = [&loads](bool success) { loads += success ? 1 : 100; };
    module->AtStartApp();
    Step(c.frames);
    EXPECT_EQ(loads, c.loaded ? 1 : 0) << c.name;
    // The packages come from the catalogs, so they can be looked up even when the store has not
    // answered.
    EXPECT_NE(CurrencyAssets::Instance().GetPackage("4_magic_5"), nullptr) << c.name;
    // The callback refers to loads, which ends with this pass, while the module lives on until the
    // next one.
    module->OnReady = nullptr;
  }
}

// A campaign's sale joins a catalog the variant's store lists, once, and the store prices it
// whether it started before or is still starting; an sku another catalog holds too is priced in both.
TEST_F(IAPQFModuleTest, ACampaignsSalePackageJoinsTheStoresCatalogsWithItsPrice) {
  struct Case {
    const char* type;
    bool storeStarting;
    const char* sku;
    const char* price;
  };
  // The last case sells a sku that the split-test catalog also lists, so two package objects share
  // one store product.
  for (const Case& c : {Case{"magic_orlun", false, "3_magic_7", "$7.00"}, Case{"magic_orlun", true, "3_magic_7", "$7.00"},
                        Case{"magic_cravel", false, "3_magic_7", "$7.00"}, Case{"magic", false, "3_magic_7", "$7.00"},
                        Case{"magic_orlun", false, "44_magic_10", "$10.00"}}) {
    SCOPED_TRACE(std::string(c.type) + (c.storeStarting ? " starting " : " started ") + c.sku);
    // The sale stays in the catalog it joined, so without these resets the next case would find it
    // there already.
    DefaultMagicPackages::ResetInstance();
    DefaultMagicOrlunPackages::ResetInstance();
    CurrencyAssets::ResetInstance();
    module = std::make_unique<QFIAP::IAPQFModule>();
    module->shop_manager_type.OverwriteValue(c.type);
    store.Restart();
    store.HoldAnswers(c.storeStarting);
    module->AtStartApp();
    Step(1);
    QFIAP::IAPQFModule::AddXpromoSalePackage(module.get(), c.sku, PayingStatus::nonPayer);
    // The repeat is deliberate: the sale must still be listed once and its product defined once.
    QFIAP::IAPQFModule::AddXpromoSalePackage(module.get(), c.sku, PayingStatus::nonPayer);
    // In this case the sale is added before the store has answered, so its price has to arrive
    // with the start-up and not through a later request.
    if (c.storeStarting) {
      store.HoldAnswers(false);
      store.ReleaseAnswers();
    }
    Step(2);
    const std::vector<CurrencyPackage*> sale =
        CurrencyAssets::Instance().GetPackages(ShopType::sale(), PayingStatus::nonPayer, OfferType::sale);
    ASSERT_EQ(Skus(sale), (std::vector<std::string>{c.sku}));
    EXPECT_EQ(sale.front()->displayPrice, c.price);
    // A lookup by sku may reach the other catalog's package and not the one in the sale shop, so
    // the price is checked through both.
    EXPECT_EQ(CurrencyAssets::Instance().GetPackage(c.sku)->displayPrice, c.price);
    std::vector<std::string> defined;
    for (const platform::store::Product& product : store.Products()) {
      if (product.id == c.sku) defined.push_back(product.id);
    }
    EXPECT_EQ(defined.size(), 1u) << "the store is asked for the sale's product once";
  }
  // The last case's sale would stay in these singletons for later tests. The module that uses them
  // is given up first.
  module.reset();
  DefaultMagicPackages::ResetInstance();
  DefaultMagicOrlunPackages::ResetInstance();
}

}  // namespace
}  // namespace Quenfold

namespace Quenfold {
namespace {

using QFIAP::ShopType;
using Type = ShopType::Type;

class ShopManagerTest : public StorageTest {
 protected:
  ShopManagerTest() {
    // A shop manager asks for the balance over the bus and gets it through the callback. The
    // listener reads the field at each request, so a test changes the balance by setting magic.
    EventBus::Instance().AddListener<CurrenciesChannel::GetAvailableCurrency<Currency::Magic>>(
        this, [this](CurrenciesChannel::GetAvailableCurrency<Currency::Magic>& e) { e.callback(magic, 0); });
  }
  ~ShopManagerTest() override { EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this)); }
  int magic = 0;
};

TEST_F(ShopManagerTest, TheShopToOpen) {
  struct Case {
    int magic;
    bool welcomeShown;
    const char* expected;
  };
  RAVazuruzud::MagicShopManager manager;
  // Any magic opens the default shop. With none, the welcome shop comes first, and once it has
  // been shown the zero shop takes its place.
  for (const Case& c : {Case{1, false, "defaultShop"}, Case{0, false, "welcomeShop"}, Case{0, true, "zeroShop"}}) {
    magic = c.magic;
    WelcomeShopFlag::SetShown(c.welcomeShown);
    EXPECT_EQ(ShopType::TypeName(manager.GetValidShopToOpen().type), std::string(c.expected)) << c.magic << c.welcomeShown;
  }
  OrlunMagicShopManager orlun;
  orlun.Announce();
  // The last case left no magic and the welcome shop shown, where the other manager opens the zero
  // shop. This one still answers with the default shop.
  EXPECT_EQ(orlun.GetValidShopToOpen(), ShopType::defaultShop());
  EXPECT_FALSE(orlun.CanOpenConvertShopDuringRound());
  EXPECT_FALSE(manager.CanOpenConvertShopDuringRound());
}

// The live event as the shops see it, announced like the events manager.
class SaleEvents : public DashboardEventsManager {
 public:
  // Sticky, so a shop manager made later still receives it. That is why the tests make the events
  // before the manager.
  SaleEvents() { EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(this)); }
  // The sticky event holds a raw pointer to this object and must not outlive it.
  ~SaleEvents() override { EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(); }
  IDashboardEventInternalManager* GetEventInternalManager(std::string_view) override { return nullptr; }
  // A null event stands for "no event is running", whatever the status says.
  const DashboardEvent* GetActiveEvent() const override { return active ? &event : nullptr; }
  DashboardEvent::Status GetActiveEventStatus() const override { return status; }
  bool active = true;
  DashboardEvent event;
  DashboardEvent::Status status = DashboardEvent::Status::Active;
};

// A sale shop only while a sale event is active and the player has not completed it.
struct SaleCase {
  const char* name;
  bool announced;
  bool active;
  const char* bundle;
  DashboardEvent::Status status;
  // Completion closes the sale only together with byUser. An event marked completed in any other
  // way keeps its sale shop.
  bool completed;
  bool byUser;
  bool sale;
};
// The "sale" row meets every condition, and each row above it breaks just one of them. The rows
// below it change the bundle to the limited sale and then add the two completion flags.
const SaleCase kSaleCases[] = {
    {"no events manager", false, true, "special_sale", DashboardEvent::Status::Active, false, false, false},
    {"no event", true, false, "special_sale", DashboardEvent::Status::Active, false, false, false},
    {"sale before it starts", true, true, "special_sale", DashboardEvent::Status::PreEvent, false, false, false},
    {"sale after it", true, true, "special_sale", DashboardEvent::Status::PostEvent, false, false, false},
    {"another event", true, true, "magic_almighty", DashboardEvent::Status::Active, false, false, false},
    {"sale", true, true, "special_sale", DashboardEvent::Status::Active, false, false, true},
    {"limited sale", true, true, "special_sale_limited", DashboardEvent::Status::Active, false, false, true},
    {"completed, not by the player", true, true, "special_sale_limited", DashboardEvent::Status::Active, true, false, true},
    {"completed by the player", true, true, "special_sale_limited", DashboardEvent::Status::Active, true, true, false},
};

// Returns null when the case has no events manager. Otherwise the caller keeps the result for as
// long as the sale should be seen, since its destruction withdraws the announcement.
std::unique_ptr<SaleEvents> MakeSaleEvents(const SaleCase& c) {
  if (!c.announced) return nullptr;
  auto events = std::make_unique<SaleEvents>();
  events->active = c.active;
  events->event.functionalityBundle = c.bundle;
  events->status = c.status;
  events->event.hasEventCompleted = c.completed;
  events->event.eventCompletedByUser = c.byUser;
  return events;
}

TEST_F(ShopManagerTest, TheOrlunShopIsTheSaleShopWhileASaleRuns) {
  for (const SaleCase& c : kSaleCases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<SaleEvents> events = MakeSaleEvents(c);
    OrlunMagicShopManager orlun;
    orlun.Announce();
    EXPECT_EQ(orlun.GetValidShopToOpen(), c.sale ? ShopType::specialSaleEventShop() : ShopType::defaultShop());
    // Withdraws what Announce published while orlun still exists; the next pass would otherwise
    // find a pointer to a destroyed manager.
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<RAVazuruzud::IShopManager>>();
  }
}

TEST_F(ShopManagerTest, ShopsForATypeAndTheLastOpened) {
  RAVazuruzud::MagicShopManager magicManager;
  OrlunMagicShopManager orlun;
  orlun.Announce();
  EXPECT_EQ(magicManager.GetShopForType(Type::zeroShop), ShopType::zeroShop());
  EXPECT_EQ(magicManager.GetShopForType(Type::welcomeShop), ShopType::welcomeShop());
  EXPECT_EQ(orlun.GetShopForType(Type::defaultShop), ShopType::defaultShop());
  // Both managers refuse a type they do not serve with an exception that names it, and do not fall
  // back to some other shop.
  for (RAVazuruzud::IShopManager* manager : std::vector<RAVazuruzud::IShopManager*>{&magicManager, &orlun}) {
    try {
      manager->GetShopForType(Type::narrowLoss);
      ADD_FAILURE();
    } catch (const Exception& e) {
      EXPECT_STREQ(e.what(), "narrowLoss shop type not implemented in GetShopForType!");
    }
  }
  // The magic manager returns a zero shop for this type; the Orlun manager has none.
  EXPECT_THROW(orlun.GetShopForType(Type::zeroShop), Exception);
  auto shop = std::make_shared<QFIAP::ShopModel>(ShopType::defaultShop());
  EXPECT_EQ(orlun.GetLastOpenedShop(), nullptr);
  EventBus::Instance().Publish(ShopChannel::ShopModalOpened(shop));
  EventBus::Instance().Publish(ShopChannel::ShopModalFinished(shop));
  // The shop is remembered after it has closed, and as the same object that was published. Both
  // managers hear the bus, including the one that was never announced.
  EXPECT_EQ(orlun.GetLastOpenedShop(), shop);
  EXPECT_EQ(magicManager.GetLastOpenedShop(), shop);
}

TEST_F(IAPQFModuleTest, TheShopManagerOfEachType) {
  RAVazuruzud::IShopManager* announced = nullptr;
  // Records the latest announcement, to compare with the manager the module holds. The listener
  // refers to a local variable, so it is removed at the end of the test.
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<RAVazuruzud::IShopManager>>(
      this, [&announced](auto& e) { announced = e.Instance(); });
  struct Case {
    const char* type;
    const std::type_info* manager;  // nullptr: none
  };
  // The Cravel type differs from the Orlun one in its catalogs only; both share a manager class.
  for (const Case& c : {Case{"magic", &typeid(RAVazuruzud::MagicShopManager)}, Case{"magic_orlun", &typeid(OrlunMagicShopManager)},
                        Case{"magic_cravel", &typeid(OrlunMagicShopManager)},
                        Case{"magic_and_diamonds", &typeid(Diamonds::DiamondShopManager)}}) {
    module = std::make_unique<QFIAP::IAPQFModule>();
    module->shop_manager_type.OverwriteValue(c.type);
    store.Restart();
    module->AtStartApp();
    ASSERT_NE(module->GetShopManager(), nullptr) << c.type;
    EXPECT_EQ(typeid(*module->GetShopManager()), *c.manager) << c.type;
    EXPECT_EQ(announced, module->GetShopManager()) << c.type;
  }
  // An upsale shop is made only when asked for.
  EXPECT_EQ(module->GetUpsaleShopManager(), nullptr);
  module = std::make_unique<QFIAP::IAPQFModule>();
  module->has_upsale_shop.OverwriteValue("True");
  store.Restart();
  module->AtStartApp();
  ASSERT_NE(module->GetUpsaleShopManager(), nullptr);
  // The upsale manager points back to the module that made it, so the module must outlive it.
  EXPECT_EQ(module->GetUpsaleShopManager()->module, module.get());

  module = std::make_unique<QFIAP::IAPQFModule>();
  module->shop_manager_type.OverwriteValue("versus");
  // A type without catalogs stops the start-up by an exception, and no shop manager is left
  // behind.
  EXPECT_THROW(module->AtStartApp(), Exception);
  EXPECT_EQ(module->GetShopManager(), nullptr);
  EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
}

}  // namespace
}  // namespace Quenfold

namespace Quenfold::Diamonds {
namespace {

using QFIAP::ShopType;

class DiamondShopManagerTest : public StorageTest {
 protected:
  DiamondShopManagerTest() {
    // Each currency has its own listener, and both read the fields at the time of the request, so
    // a test sets the balances just before it asks.
    EventBus::Instance().AddListener<CurrenciesChannel::GetAvailableCurrency<Currency::Magic>>(
        this, [this](auto& e) { e.callback(magic, 0); });
    EventBus::Instance().AddListener<CurrenciesChannel::GetAvailableCurrency<Currency::Diamonds>>(
        this, [this](auto& e) { e.callback(diamonds, 0); });
  }
  ~DiamondShopManagerTest() override { EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this)); }
  int magic = 0;
  int diamonds = 0;
  // At 0.1 magic for a diamond, 10 diamonds make one magic and 5 make none, which is the line the
  // cases below are drawn on.
  CurrencyConverter<Currency::Diamonds, Currency::Magic> converter{0.1f};
};

TEST_F(DiamondShopManagerTest, TheShopToOpenAndTheInRoundConversion) {
  struct Case {
    int magic;
    int diamonds;
    bool welcomeShown;
    ShopType shop;
    bool convertDuringRound;
  };
  // No magic but 10 diamonds: they convert to one magic, so the default shop opens and conversion
  // is offered in the round. With one magic in hand 500 diamonds do not bring up the conversion,
  // as it is not needed. Five diamonds convert to nothing, so the player counts as empty and gets
  // the welcome shop, then the zero shop once that has been shown.
  const std::vector<Case> cases = {
      {0, 10, false, ShopType::defaultDiamondsShop(), true},  {1, 500, false, ShopType::defaultDiamondsShop(), false},
      {0, 5, false, ShopType::welcomeDiamondsShop(), false},  {0, 5, true, ShopType::zeroDiamondsShop(), false},
  };
  DiamondShopManager manager(true);
  // Built with false, this manager never offers the conversion in these cases, even with 10
  // diamonds and no magic.
  DiamondShopManager without(false);
  for (const Case& c : cases) {
    magic = c.magic;
    diamonds = c.diamonds;
    WelcomeShopFlag::SetShown(c.welcomeShown);
    EXPECT_EQ(manager.GetValidShopToOpen(), c.shop) << c.magic << " " << c.diamonds;
    EXPECT_EQ(manager.CanOpenConvertShopDuringRound(), c.convertDuringRound) << c.magic << " " << c.diamonds;
    EXPECT_FALSE(without.CanOpenConvertShopDuringRound());
  }
  EXPECT_EQ(manager.GetShopForType(ShopType::Type::currencyInfoShop), ShopType::diamondsPiggyBankCurrencyInfoShop());
  EXPECT_THROW(manager.GetShopForType(ShopType::Type::narrowLoss), Exception);
}

TEST_F(DiamondShopManagerTest, TheDiamondShopsAreTheSaleShopsWhileASaleRuns) {
  for (const SaleCase& c : kSaleCases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<SaleEvents> events = MakeSaleEvents(c);
    DiamondShopManager manager(false);
    // One magic is enough to count as not empty, so this half checks the sale in place of the
    // default shop.
    magic = 1;
    EXPECT_EQ(manager.GetValidShopToOpen(), c.sale ? ShopType::specialSaleEventShop() : ShopType::defaultDiamondsShop());
    magic = 0;
    diamonds = 0;
    // Without the flag an empty player would get the welcome shop outside a sale. With it the
    // expected pair is the zero shop and its sale version.
    WelcomeShopFlag::SetShown(true);
    EXPECT_EQ(manager.GetValidShopToOpen(), c.sale ? ShopType::specialSaleEventZeroShop() : ShopType::zeroDiamondsShop());
    // Clears the announced shop manager before this pass's manager is destroyed.
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<RAVazuruzud::IShopManager>>();
  }
}

TEST_F(DiamondShopManagerTest, ShopsOpenedStackWithoutDuplicates) {
  DiamondShopManager manager(false);
  auto a = std::make_shared<QFIAP::ShopModel>(ShopType::defaultDiamondsShop());
  auto b = std::make_shared<QFIAP::ShopModel>(ShopType::convertDuringRound());
  EventBus::Instance().Publish(ShopChannel::ShopModalOpened(a));
  EventBus::Instance().Publish(ShopChannel::ConvertDuringRoundOpened(b));
  // Opening a again while it is in the stack neither adds it twice nor moves it to the top, so b
  // stays the last one opened.
  EventBus::Instance().Publish(ShopChannel::ShopModalOpened(a));
  EXPECT_EQ(manager.GetLastOpenedShop(), b);
  EventBus::Instance().Publish(ShopChannel::ConvertDuringRoundFinished(b));
  EXPECT_EQ(manager.GetLastOpenedShop(), a);
  // One finish empties the stack, which a second entry for a would prevent. Unlike the Orlun
  // manager, this one forgets a shop once it has closed.
  EventBus::Instance().Publish(ShopChannel::ShopModalFinished(a));
  EXPECT_EQ(manager.GetLastOpenedShop(), nullptr);
}

}  // namespace
}  // namespace Quenfold::Diamonds
