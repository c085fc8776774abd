#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "account/user_manager.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/storage/key_value_settings.h"
#include "core/storage/qf_player_prefs.h"
#include "core/time/smarter_countdown.h"
#include "core/time/timestamp_manager.h"
#include "economy/currency_package.h"
#include "economy/currency_texts.h"
#include "economy/iap_channel.h"
#include "economy/shop/magic_shop_node.h"
#include "economy/shop/shop_model.h"
#include "economy/shop_channel.h"
#include "economy/support/shop_support.h"
#include "events/dashboard_event.h"
#include "events/dashboard_events_channel.h"
#include "events/dashboard_events_manager.h"
#include "events/manager/local_dashboard_events_manager.h"
#include "events/shops/special_sale_event_shop.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "navigation/navigation_fixture.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"

namespace Quenfold::SaleShopsTests {
namespace {

using QFIAP::ShopType;
using platform::SceneObject;
using ShopProvider = StickyChannel::ProviderRequestAsync<RAVazuruzud::IShopManager>;
using Status = DashboardEvent::Status;

// The active event is whatever the test has put into `event`; null means that no sale is on. There
// are no rule managers, so the shop has to work from the event alone.
class SaleEventManager : public DashboardEventsManager {
 public:
  IDashboardEventInternalManager* GetEventInternalManager(std::string_view) override { return nullptr; }
  const DashboardEvent* GetActiveEvent() const override { return event.get(); }
  std::unique_ptr<DashboardEvent> event;
};

// The sale shop opened through the magic shop's screen over the game's own shop templates, the
// events manager a stand-in whose list refreshes when the test says; texts show their places.
class SaleShopsTest : public Testing::NavigationTest {
 protected:
  // Stored preferences are reset before anything can read them, and the shop's feature is added to
  // the bundle before the scene is built. The events manager is published last and as a sticky
  // event, so that a shop made later in Open() still receives it.
  SaleShopsTest() {
    QFPlayerPrefs::ResetForTests();
    KeyValueSettings::ResetForTests();
    // Just the shop modal's own feature is taken over from the bundle built into the game, so the
    // tests run on its real templates without the other features.
    for (const auto& feature : RuntimeFeatureBundle::InBuild()->features) {
      if (feature->slug == ShopModal::kFeature) bundle->features.push_back(feature);
    }
    BuildNavigationScene();
    // Some tests switch the project code, which is global, so the destructor puts this value back.
    savedProject = ConfigManager::ConfigMain().projectCode;
    UserManager::SetInstance(&users);
    timestamps = std::make_unique<LocalTimestampManager>(nullptr);
    // The texts keep their ##...## places, so an expected string shows both the key that was
    // chosen and the value filled in: a stock of 3 becomes "3 left". A key that is not listed has
    // no text.
    CurrencyTexts::Install(
        [](const std::string& key) -> std::optional<std::string> {
          static const std::vector<std::pair<std::string, std::string>> kTexts = {
              {"ENDS_IN_COUNTDOWN", "ends in ##countdown##"},
              {"SPECIAL_SALE_PACKAGES_LEFT", "##number## left"},
              {"SHOP_TITLE", "Shop"},
              {"SPECIAL_SALE", "Sale"},
              {"PRE_EVENT_COUNTDOWN", "##event_name## starts in ##countdown##"},
              {"ACTIVE_EVENT_COUNTDOWN", "##event_name## ends in ##countdown##"},
              {"COUNT_SHORT_SEC", "##second##s"},
              {"COUNT_SHORT_MIN", "##minute##m"},
              {"COUNT_SHORT_HOU", "##hour##h"}};
          for (const auto& [k, text] : kTexts) {
            if (k == key) return text;
          }
          return std::nullopt;
        },
        nullptr);
    // The sale is defined by the tag alone: the first package counts as a sale package, the second
    // is an ordinary one bought in the same shop.
    tagged = shops.AddMagic("4_magic_5", CurrencyPackage::Tags{{CurrencyPackage::TagType::SpecialSale}});
    untagged = shops.AddMagic("10_magic_10");
    bus().AddListener<DashboardEventsChannel::UpdateEventsDataFromServer>(
        this, [this](DashboardEventsChannel::UpdateEventsDataFromServer& e) {
          journal->push_back(e.forceServerUpdate ? "Refresh:forced" : "Refresh");
        });
    bus().AddListener<DashboardEventsChannel::UpdateEventLimitedItems>(
        this, [this](DashboardEventsChannel::UpdateEventLimitedItems& e) {
          // The slug goes into the entry so that a test can check which event was reported, and a
          // report without an event can still be told apart.
          journal->push_back("Report:" + (e.dashboardEvent ? e.dashboardEvent->slug : std::string("none")));
        });
    bus().AddListener<ShopChannel::ShopModalOpened>(this, [this](ShopChannel::ShopModalOpened& e) {
      journal->push_back("Opened:" + (e.shopModel ? e.shopModel->GetShopType().ToString() : std::string("none")));
    });
    bus().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(&events));
  }
  // The listeners capture this object and the sticky shop provider points to its shopManager
  // member, so both leave the bus before the members are destroyed.
  ~SaleShopsTest() override {
    bus().RemoveAllListeners(static_cast<const void*>(this));
    bus().RemoveStickyEvents<ShopProvider>();
    CurrencyTexts::Uninstall();
    ConfigManager::ConfigMain().projectCode = savedProject;
    UserManager::SetInstance(nullptr);
    TimestampManager::SetInstance(nullptr);
    QFPlayerPrefs::ResetForTests();
    KeyValueSettings::ResetForTests();
  }
  // The navigation manager goes before the node, because the flow it was made from holds a plain
  // pointer to that node. Both go before the base class takes down the scene.
  void TearDown() override {
    manager.reset();
    node.reset();
    NavigationTest::TearDown();
  }

  // A running sale of that bundle whose countdown counts `seconds` from now.
  DashboardEvent& Sale(const std::string& bundle, int seconds = 3600) {
    // The returned reference points into `events`, so it is valid only until the next call or
    // until a test resets the event.
    events.event = std::make_unique<DashboardEvent>();
    DashboardEvent& event = *events.event;
    event.slug = bundle + "-1";
    event.functionalityBundle = bundle;
    // The event started a minute ago and lasts 48 hours, so it is running whatever `seconds` says.
    // The countdown is separate from these times and stands still until a test calls StartCount().
    event.startDateTime = kDefaultUnixTime - 60;
    event.endDateTime = event.startDateTime + 48 * 3600;
    event.preEventDurationInHours = 24;
    event.postEventDurationInHours = 24;
    event.limitedItems = bundle == "special_sale_limited";
    event.currentLimitedItems = 3;
    event.countdown = std::make_unique<SmarterCountdown>("sale", std::nullopt);
    event.countdown->countToSeconds = seconds;
    return event;
  }

  // Gives the shop manager its type, sets up navigation with the shop screen as its one
  // registration, opens that screen and returns the shop on it, or null if none came up.
  ShopModal* Open(const ShopType& type) {
    shopManager.type = type;
    // The cast picks the interface under which the shop looks for its provider; the event's type
    // is part of how it is found.
    bus().Publish(std::make_shared<ShopProvider>(static_cast<RAVazuruzud::IShopManager*>(&shopManager)));
    node = std::make_unique<MagicShopNode>();
    flow->registrations = {{MagicShopNode::kScreenName, node.get()}};
    manager = std::make_unique<Navigation::Manager>(flow);
    manager->Setup();
    bus().Publish(NavigationChannel::Open(
        std::make_shared<RAVazuruzud::QFNavigationChannel::MagicShopScreen>(QFScreen::ScreenType::Modal), std::any(type)));
    // Opening takes several frames, so a test gets the shop after 40 of them. Tests that count
    // seconds have to include these frames.
    Step(40);
    ShopModal* shop = nullptr;
    for (ShopModal* candidate : root->GetComponentsInChildren<ShopModal>()) {
      // A finished modal can still be in the tree, for example one that has been replaced, so only
      // a live one is returned.
      if (!candidate->Finished()) shop = candidate;
    }
    return shop;
  }
  // The manager answers the shop's request with its list as it is now.
  void ListRefreshed() {
    // The bus event stands for the reply, and the steps after it give the shop time to rebuild its
    // list.
    bus().Publish(DashboardEventsChannel::UpdatedEventsFromServer(&events));
    Step(5);
  }
  // Returns the names of the active lists in the slot, joined with "+". Two lists shown at once
  // give "A+B" and fail a comparison with either name, so a test also proves that the old list is
  // gone.
  std::string ListShown(ShopModal& shop) {
    Step();
    SceneObject* slot = shop.GetSceneObject()->Find(std::string("Frame/Panel/") + ShopModal::kListSlot);
    // The slot does not have the same path in every template, so a search by name over the whole
    // shop follows when the usual path finds nothing.
    if (slot == nullptr) slot = FindNamed(shop.GetSceneObject(), ShopModal::kListSlot);
    std::string names;
    if (slot == nullptr) return "<no slot>";
    for (const auto& child : slot->Children()) {
      if (child->ActiveSelf()) names += (names.empty() ? "" : "+") + child->Name();
    }
    return names;
  }
  // Searches depth first, starting with the object itself, and returns the first match or null.
  // Inactive objects are searched too.
  static SceneObject* FindNamed(SceneObject* under, const std::string& name) {
    if (under->Name() == name) return under;
    for (const auto& child : under->Children()) {
      if (SceneObject* found = FindNamed(child.get(), name)) return found;
    }
    return nullptr;
  }
  static std::string TextOf(const platform::Handle<platform::Text>& text) { return text ? text->GetText() : "<none>"; }

  UserManager users;
  ProjectList::ProjectCode savedProject{};
  // Outlives the engine, whose shops keep the manager they were given.
  std::unique_ptr<LocalDashboardEventsManager> local;
  std::unique_ptr<TimestampManager> timestamps;
  // Declared before the shop manager, the node and the navigation manager, and so destroyed after
  // them.
  SaleEventManager events;
  Testing::ShopCatalogFixture shops;
  CurrencyPackage* tagged = nullptr;
  CurrencyPackage* untagged = nullptr;
  Testing::FixedShopManager shopManager{ShopType::specialSaleEventShop()};
  std::unique_ptr<MagicShopNode> node;
  std::shared_ptr<Testing::TestFlow> flow = std::make_shared<Testing::TestFlow>();
  std::unique_ptr<Navigation::Manager> manager;
};

TEST_F(SaleShopsTest, TheLimitedSaleWaitsOnTheFallbackListForTheRefreshThenShowsThePackagesLeft) {
  Sale("special_sale_limited");
  // The cast gives null both when no shop opened and when one of another class did, so the check
  // below covers the two.
  auto* shop = dynamic_cast<SpecialSaleEventShop*>(Open(ShopType::specialSaleEventShop()));
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(ListShown(*shop), "FallbackListViewPrefab");
  EXPECT_FALSE(shop->eventTimerHolder->ActiveSelf());
  // The entries come back in the order they were written, not in the order asked for: the shop
  // announces itself first and requests the refresh afterwards.
  EXPECT_EQ(JournalOf({"Refresh", "Opened"}),
            (std::vector<std::string>{"Opened:ShopType specialSaleEventShop, Magic", "Refresh"}));
  ListRefreshed();
  EXPECT_EQ(ListShown(*shop), "SaleShopProductsListViewPrefab");
  EXPECT_TRUE(shop->eventTimerHolder->ActiveSelf());
  // The 3 is the event's currentLimitedItems. It is not shown before the refresh, since the stock
  // may have changed by then.
  EXPECT_EQ(TextOf(shop->eventTimer), "3 left");
  EXPECT_EQ(shop->GetShopModel()->GetShopType(), ShopType::specialSaleEventShop());
}

// The two ways a limited sale can end for a player: it is marked as completed, or there is no
// active event left.
struct EndCase {
  const char* name;
  bool completedByUser;
  bool eventGone;
};

// GoogleTest prints a parameter through this function; without it a failure would show the bytes
// of the struct.
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class SaleShopEndTest : public SaleShopsTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(SaleShopEndTest, ARefreshThatEndsTheSaleForThePlayerTurnsItIntoTheDefaultShop) {
  const EndCase& c = GetParam();
  Sale("special_sale_limited");
  auto* shop = dynamic_cast<SpecialSaleEventShop*>(Open(ShopType::specialSaleEventShop()));
  ASSERT_NE(shop, nullptr);
  // The event is changed after the shop has opened on a running sale, so the shop can learn of the
  // end only through the refresh.
  if (c.completedByUser) events.event->eventCompletedByUser = true;
  if (c.eventGone) events.event.reset();
  // Opening has already written an Opened entry for the sale shop. It is cleared so that the one
  // checked below comes from the change of shop.
  journal->clear();
  ListRefreshed();
  EXPECT_EQ(JournalOf({"Opened"}), std::vector<std::string>{"Opened:ShopType defaultShop, Magic"});
  EXPECT_EQ(TextOf(shop->titleRibbonText), "Shop");
  EXPECT_FALSE(shop->eventTimerHolder->ActiveSelf());
  EXPECT_EQ(shop->GetShopModel()->GetShopType(), ShopType::defaultShop());
  // The default shop uses the real product list, so the shop does not stay on the fallback list it
  // was waiting with.
  EXPECT_EQ(ListShown(*shop), "SaleShopProductsListViewPrefab");
  ListRefreshed();
  // Each refresh announces the shop again, which makes two entries after two refreshes. The object
  // stays the same throughout; it changes its model and is not replaced.
  EXPECT_EQ(JournalOf({"Opened"}).size(), 2u) << "every later refresh keeps the default shop";
}

INSTANTIATE_TEST_SUITE_P(Ends, SaleShopEndTest,
                         ::testing::Values(EndCase{"SoldOutForThePlayer", true, false}, EndCase{"NoSaleAnyMore", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// One purchase in the sale shop, with the package and result it has and whether a stock report
// should follow.
struct ReportCase {
  const char* name;
  const char* bundle;
  bool taggedPackage;
  PurchaseResult result;
  bool reported;
};

void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

class SaleShopReportTest : public SaleShopsTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(SaleShopReportTest, OnlyASoldSalePackageOfTheLimitedSaleIsReported) {
  const ReportCase& c = GetParam();
  Sale(c.bundle);
  ShopModal* shop = Open(ShopType::specialSaleEventShop());
  ASSERT_NE(shop, nullptr);
  // The limited sale shows its products only after a refresh, so the purchase is made in the state
  // a player would buy in. The journal is cleared next to leave out the entries from opening.
  ListRefreshed();
  journal->clear();
  CurrencyPackage* package = c.taggedPackage ? tagged : untagged;
  bus().Publish(IAPChannel::PurchaseStart(package));
  bus().Publish(IAPChannel::PurchaseEnd(package, c.result));
  // Sale() builds the slug from the bundle and "-1", so a reported sale reads
  // "Report:special_sale_limited-1". In the other cases the journal must hold no report at all.
  EXPECT_EQ(JournalOf({"Report"}),
            c.reported ? std::vector<std::string>{std::string("Report:") + c.bundle + "-1"} : std::vector<std::string>{});
}

// The first row is the one that reports. Each row after it changes a single thing, the result, the
// package or the bundle, so a failure points to the condition that broke.
INSTANTIATE_TEST_SUITE_P(
    Purchases, SaleShopReportTest,
    ::testing::Values(ReportCase{"SoldSalePackage", "special_sale_limited", true, PurchaseResult::success, true},
                      ReportCase{"UncheckedReceipt", "special_sale_limited", true, PurchaseResult::notValid, false},
                      ReportCase{"Cancelled", "special_sale_limited", true, PurchaseResult::canceled, false},
                      ReportCase{"Failed", "special_sale_limited", true, PurchaseResult::failed, false},
                      ReportCase{"PackageOutsideTheSale", "special_sale_limited", false, PurchaseResult::success, false},
                      ReportCase{"SaleWithoutStock", "special_sale", true, PurchaseResult::success, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaleShopsTest, TheLocalLimitedSaleSellsItsStockThenTheShopIsTheDefaultShop) {
  local = std::make_unique<LocalDashboardEventsManager>();
  local->StartEvent(Sale("special_sale_limited"), Status::Active);
  events.event.reset();
  auto* shop = dynamic_cast<SpecialSaleEventShop*>(Open(ShopType::specialSaleEventShop()));
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(TextOf(shop->eventTimer), "3 left") << "the local list answers the refresh at once";
  // Each tagged purchase takes one from the stock of 3, and the shop follows without a
  // ListRefreshed() from the test.
  for (const char* left : {"2 left", "1 left"}) {
    bus().Publish(IAPChannel::PurchaseEnd(tagged, PurchaseResult::success));
    Step(5);
    EXPECT_EQ(TextOf(shop->eventTimer), left);
  }
  // A package without the tag leaves the stock at 1. The tagged one after it takes the last, and
  // the shop turns into the default shop.
  bus().Publish(IAPChannel::PurchaseEnd(untagged, PurchaseResult::success));
  Step(5);
  EXPECT_EQ(TextOf(shop->eventTimer), "1 left");
  bus().Publish(IAPChannel::PurchaseEnd(tagged, PurchaseResult::success));
  Step(5);
  EXPECT_EQ(shop->GetShopModel()->GetShopType(), ShopType::defaultShop());
  EXPECT_EQ(TextOf(shop->titleRibbonText), "Shop");
}

TEST_F(SaleShopsTest, TheSaleShowsItsEndAndHidesTheLineWhenItIsOver) {
  // The countdown is started before the shop opens, so the 40 frames inside Open() already count
  // against the 3 seconds.
  DashboardEvent& sale = Sale("special_sale", 3);
  sale.countdown->StartCount();
  auto* shop = dynamic_cast<SpecialSaleEventShop*>(Open(ShopType::specialSaleEventShop()));
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(ListShown(*shop), "SaleShopProductsListViewPrefab") << "no refresh needed";
  EXPECT_EQ(JournalOf({"Refresh"}), std::vector<std::string>{});
  EXPECT_TRUE(shop->eventTimerHolder->ActiveSelf());
  EXPECT_EQ(TextOf(shop->eventTimer), "ends in 3s");
  // Counted from the start of Open(), the text still reads 3s after about 40 frames and 2s after
  // about 100. After about 250 the countdown is over and the whole line is hidden, not left at
  // zero.
  Step(60);
  EXPECT_EQ(TextOf(shop->eventTimer), "ends in 2s");
  Step(150);
  EXPECT_FALSE(shop->eventTimerHolder->ActiveSelf());
}

// startFromNow moves the event's start in seconds, negative for the past, while `seconds` sets the
// countdown on its own. `text` is compared only when `shown` is true.
struct SedrinCase {
  const char* name;
  bool zeroShop;
  std::int64_t startFromNow;
  int seconds;
  int framesAfterOpen;
  bool shown;
  const char* text;
};

void PrintTo(const SedrinCase& c, std::ostream* os) { *os << c.name; }

class SedrinSaleShopTest : public SaleShopsTest, public ::testing::WithParamInterface<SedrinCase> {};

TEST_P(SedrinSaleShopTest, WritesTheEventsCountdownAndBlanksTheLastSecond) {
  const SedrinCase& c = GetParam();
  // The project code decides which class of shop is made, so it has to be set before Open().
  ConfigManager::ConfigMain().projectCode = ProjectList::ProjectCode::SDR1;
  const ShopType type = c.zeroShop ? ShopType::specialSaleEventZeroShop() : ShopType::specialSaleEventShop();
  DashboardEvent& sale = Sale("special_sale", c.seconds);
  // Replaces the times set by Sale(). The end moves along with the start, so the event keeps its
  // 48 hours.
  sale.startDateTime = kDefaultUnixTime + c.startFromNow;
  sale.endDateTime = sale.startDateTime + 48 * 3600;
  sale.countdown->StartCount();
  ShopModal* opened = Open(type);
  // The zero shop has to pass this check and the one below, so it must also be usable as the
  // ordinary sale shop of this project.
  if (c.zeroShop) {
    ASSERT_NE(dynamic_cast<SpecialSaleEventZeroShop_SDR1*>(opened), nullptr);
  }
  auto* shop = dynamic_cast<SpecialSaleEventShop_SDR1*>(opened);
  ASSERT_NE(shop, nullptr);
  Step(c.framesAfterOpen);
  EXPECT_EQ(shop->GetShopModel()->GetShopType(), type);
  EXPECT_EQ(shop->eventTimerText->GetSceneObject()->ActiveSelf(), c.shown);
  if (c.shown) {
    EXPECT_EQ(TextOf(shop->eventTimerText), c.text);
  }
  EXPECT_EQ(ListShown(*shop), "SpecialSaleShopProductsListViewPrefab");
}

// The 30 seconds on top absorb the frames spent opening the shop. With exactly three hours the
// text would already have dropped to "2h 59m".
constexpr int kThreeHours = 3 * 3600 + 30;

// The text takes its time from the countdown: the second row starts in one hour but reads "3h 0m".
// In the third row the sale began 49 hours ago and lasts 48, so it ended an hour ago and the line
// is hidden although the countdown still runs. In the last row the line stays active but blank,
// after 2 seconds have nearly run out over the 40 opening frames and 60 more.
INSTANTIATE_TEST_SUITE_P(
    Timer, SedrinSaleShopTest,
    ::testing::Values(SedrinCase{"Active", false, -60, kThreeHours, 0, true, "Sale ends in 3h 0m"},
                      SedrinCase{"BeforeTheStartInTheZeroShop", true, 3600, kThreeHours, 0, true, "Sale starts in 3h 0m"},
                      SedrinCase{"AfterTheEnd", false, -49 * 3600, kThreeHours, 0, false, ""},
                      SedrinCase{"TheLastSecond", false, -60, 2, 60, true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Quenfold::SaleShopsTests
