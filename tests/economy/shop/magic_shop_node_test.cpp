/*
 * Opens the magic shop's screen through a real navigation manager and checks which template comes
 * up, what is logged and how the welcome shop buys. A test may first publish a shop manager on the
 * sticky bus. Open then builds the node, publishes the request and steps frames until a modal
 * hangs under the scene root. An argument that holds a ShopType decides the template by itself;
 * otherwise the node asks the announced manager or falls back to the default shop. The welcome
 * tests add a one-package catalogue and count purchase events on the same bus.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/key_value_settings.h"
#include "core/storage/qf_player_prefs.h"
#include "core/storage/qf_session_id.h"
#include "core/time/date_time_util.h"
#include "economy/ishop_manager.h"
#include "economy/shop/default_shop.h"
#include "economy/shop/magic_shop_modal.h"
#include "economy/shop/shop_model.h"
#include "economy/shop/magic_shop_node.h"
#include "economy/shop/welcome_package_shop.h"
#include "economy/shop_channel.h"
#include "economy/support/shop_support.h"
#include "economy/iap_channel.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "economy/shop_type.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/node_factory.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "navigation/navigation_fixture.h"
#include "platform/scene/scene_object.h"

namespace Quenfold {
namespace {

using QFIAP::ShopType;
using platform::SceneObject;
using Testing::NavigationTest;

// Answers the node's question about which shop to open with the one type it was given. The other
// answers are fixed as well: no last opened shop and no convert shop during a round.
class FixedShopManager : public RAVazuruzud::IShopManager {
 public:
  explicit FixedShopManager(ShopType type) : type(type) {}
  std::shared_ptr<QFIAP::ShopModel> GetLastOpenedShop() override { return nullptr; }
  ShopType GetValidShopToOpen() override { return type; }
  bool CanOpenConvertShopDuringRound() override { return false; }
  // Pairs the asked kind with magic whatever type this manager was built with, so a diamonds shop
  // cannot come out of it.
  ShopType GetShopForType(ShopType::Type t) override { return ShopType(t, CurrencyName::Magic); }
  ShopType type;
};

using ShopProvider = StickyChannel::ProviderRequestAsync<RAVazuruzud::IShopManager>;

// The magic shop's screen opened through a navigation manager, as the magic button opens it.
class MagicShopNodeTest : public NavigationTest {
 protected:
  // Both stores are emptied before anything is built, so a value saved by an earlier test cannot
  // sway which shop may show. The templates are registered on the bundle that BuildNavigationScene
  // has to prepare first.
  MagicShopNodeTest() {
    QFPlayerPrefs::ResetForTests();
    KeyValueSettings::ResetForTests();
    BuildNavigationScene();
    MagicShopModal::Register(*bundle);
    ShopTemplates::Register(*bundle);
    WelcomePackageShop::Register(*bundle);
  }
  // A sticky event outlives the test that published it. Left on the bus, the provider would hand
  // the next node a pointer to a manager that has already gone.
  ~MagicShopNodeTest() override {
    bus().RemoveStickyEvents<ShopProvider>();
    QFPlayerPrefs::ResetForTests();
    KeyValueSettings::ResetForTests();
  }
  // The flow's registrations hold a raw pointer to the node, so the navigation manager that uses
  // the flow goes first and the node second. The fixture's own scene is torn down last.
  void TearDown() override {
    manager.reset();
    node.reset();
    NavigationTest::TearDown();
  }

  // Builds the node (after any shop manager the test announced) and opens its screen; the
  // attached template's object, or none.
  SceneObject* Open(std::any args = {}) {
    node = std::make_unique<MagicShopNode>();
    flow->registrations = {{MagicShopNode::kScreenName, node.get()}};
    manager = std::make_unique<Navigation::Manager>(flow);
    manager->Setup();
    bus().Publish(NavigationChannel::Open(
        std::make_shared<RAVazuruzud::QFNavigationChannel::MagicShopScreen>(QFScreen::ScreenType::Modal), std::move(args)));
    // Loading, attaching and showing are spread over frames; a lookup straight after the publish
    // would find no modal yet.
    Step(40);
    // A template's root carries one of two modal components, so both are searched for. Null means
    // that neither was attached, which is how a refused opening is recognised.
    if (auto* shop = root->GetComponentInChildren<ShopModal>()) return shop->GetSceneObject();
    if (auto* shop = root->GetComponentInChildren<MagicShopModal>()) return shop->GetSceneObject();
    return nullptr;
  }
  // Gives failure messages something to print when no modal opened, instead of reading a name
  // through null.
  static std::string TemplateName(SceneObject* modal) { return modal ? modal->Name() : std::string("none"); }
  // Looks for the resource as a part of the object's name, so further text around it does not
  // matter. A missing modal counts as not opened.
  static bool Opened(SceneObject* modal, const char* resource) {
    return modal != nullptr && modal->Name().find(resource) != std::string::npos;
  }

  std::unique_ptr<MagicShopNode> node;
  std::shared_ptr<Testing::TestFlow> flow = std::make_shared<Testing::TestFlow>();
  std::unique_ptr<Navigation::Manager> manager;
};

TEST_F(MagicShopNodeTest, AForcedShopTypeOpensItsOwnTemplate) {
  struct Case {
    const ShopType& type;
    const char* resource;
  };
  const Case cases[] = {
      {ShopType::defaultShop(), "DefaultMagicShop"},
      {ShopType::zeroShop(), "ZeroMagicShopPrefab"},
      {ShopType::welcomeShop(), "WelcomePackagePrefab"},
      {ShopType::narrowLoss(), "NarrowLossShop"},
      {ShopType::specialSaleEventShop(), "SpecialSaleEventShop"},
      {ShopType::specialSaleEventZeroShop(), "SpecialSaleEventZeroShop"},
      {ShopType::defaultDiamondsShop(), "DefaultDiamondsShop"},
  };
  // The whole mapping is checked on the static function, which is cheap; one type is then opened
  // in full below to show that the mapping is really used.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resource);
    EXPECT_EQ(MagicShopNode::ResourceFor(c.type), c.resource);
  }
  // No shop manager is announced here, so the type can have come from the argument alone.
  SceneObject* modal = Open(ShopType::specialSaleEventZeroShop());
  ASSERT_NE(modal, nullptr);
  EXPECT_EQ(modal->GetComponent<MagicShopModal>()->shopType, ShopType::specialSaleEventZeroShop());
  EXPECT_NE(TemplateName(modal).find("SpecialSaleEventZeroShop"), std::string::npos) << TemplateName(modal);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Info, "MagicShopNode : force open ShopType specialSaleEventZeroShop, Magic"));
}

TEST_F(MagicShopNodeTest, AShopTypeWithoutATemplateRaisesAndAttachesNothing) {
  // The upsell type has no resource, so the attempt ends in a logged error that names the type and
  // its currency, and the scene stays without a modal.
  EXPECT_EQ(Open(ShopType::upsell()), nullptr);
  EXPECT_TRUE(logs.Contains("Missing prefab for ShopType upsell, Magic"));
}

TEST_F(MagicShopNodeTest, ArgumentsOfAnotherTypeOpenTheDefaultShopWithAWarning) {
  // The text spells a shop's name, but the argument is judged by the type it holds. A string is
  // not a ShopType, so it is dropped and the zero shop does not open.
  SceneObject* modal = Open(std::string("zeroShop"));
  EXPECT_TRUE(Opened(modal, "DefaultMagicShop")) << TemplateName(modal);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Warning, "Magic shop node args was not null but could not cast to ShopType! "));
}

TEST_F(MagicShopNodeTest, WithoutAShopManagerTheDefaultShopOpensAndTheMissingManagerIsLogged) {
  // With neither an argument nor a provider on the bus, the node has nothing left to choose by but
  // its default.
  SceneObject* modal = Open();
  EXPECT_TRUE(Opened(modal, "DefaultMagicShop")) << TemplateName(modal);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, MagicShopNode::kNoManagerError));
  // The default shop cannot build its model without a manager; it says so and stays closable.
  EXPECT_TRUE(logs.Contains(ShopModal::noManagerMessage));
}

TEST_F(MagicShopNodeTest, TheShopManagerAnnouncedBeforeTheNodeChoosesTheShop) {
  FixedShopManager shops(ShopType::zeroShop());
  // The provider is requested by its interface type, hence the cast before it is wrapped. It has
  // to be published before Open, which is when the node is built.
  bus().Publish(std::make_shared<ShopProvider>(static_cast<RAVazuruzud::IShopManager*>(&shops)));
  SceneObject* modal = Open();
  ASSERT_TRUE(Opened(modal, "ZeroMagicShopPrefab")) << TemplateName(modal);
  EXPECT_EQ(modal->GetComponent<ShopModal>()->GetShopModel()->GetShopType(), ShopType::zeroShop());
  EXPECT_FALSE(logs.Contains(MagicShopNode::kNoManagerError));
  // The close button closes it.
  Events::ModalChannel::AtModalTouchClose close(false);
  // The handler is called directly with the close event; the steps after it let the closing run to
  // its end before the scene is searched again.
  modal->GetComponent<ShopModal>()->AtModalClickClose(close);
  Step(40);
  EXPECT_EQ(root->GetComponentInChildren<ShopModal>(), nullptr);
}

// The welcome shop over a catalogue of one magic package, its store ready or not.
class WelcomeShopTest : public MagicShopNodeTest {
 protected:
  // The package and the manager must be in place before a view opens. The three listeners only
  // count, and are registered under this object's address so that they can be removed together.
  WelcomeShopTest() {
    package = catalog.AddMagic("10_magic_3");
    bus().Publish(std::make_shared<ShopProvider>(static_cast<RAVazuruzud::IShopManager*>(&manager)));
    bus().AddListener<IAPChannel::PurchaseStart>(this, [this](IAPChannel::PurchaseStart&) { ++starts; });
    bus().AddListener<ShopChannel::CurrencyPackReceived<Currency::Magic>>(this, [this](auto&) { ++flights; });
    bus().AddListener<ShopChannel::ShopModalFinished>(this, [this](auto&) { ++finished; });
  }
  // The listeners capture this, so they leave the bus before the counters they write to are
  // destroyed.
  ~WelcomeShopTest() override { bus().RemoveAllListeners(static_cast<const void*>(this)); }

  WelcomeShopViewModel* OpenView() {
    SceneObject* modal = Open(ShopType::welcomeShop());
    EXPECT_TRUE(Opened(modal, "WelcomePackagePrefab")) << TemplateName(modal);
    return modal != nullptr ? modal->GetComponentInChildren<WelcomeShopViewModel>(true) : nullptr;
  }
  // The path is resolved below the view's own object. It must lead to an object with a text, since
  // nothing here checks for null.
  std::string TextAt(WelcomeShopViewModel* view, const char* path) {
    return view->GetSceneObject()->Find(path)->GetComponent<platform::Text>()->GetText();
  }
  void Press(WelcomeShopViewModel* view, const char* path) {
    view->GetSceneObject()->Find(path)->GetComponent<platform::Button>()->OnClick().Invoke();
  }

  Testing::ShopCatalogFixture catalog;
  // Hides the navigation manager of the same name in the base. Open and TearDown belong to the
  // base and go on using that one.
  FixedShopManager manager{ShopType::welcomeShop()};
  CurrencyPackage* package = nullptr;
  int starts = 0;
  int flights = 0;
  int finished = 0;
};

TEST_F(WelcomeShopTest, ItShowsThePackageMarksItselfShownAndBuysOnceUntilAPurchaseFails) {
  ASSERT_FALSE(WelcomePackageShop::WasWelcomeShopModalShown());
  WelcomeShopViewModel* view = OpenView();
  ASSERT_NE(view, nullptr);
  // Opening the shop is enough to mark it as shown, with no purchase needed, and the mark by
  // itself rules out a second showing.
  EXPECT_TRUE(WelcomePackageShop::WasWelcomeShopModalShown());
  EXPECT_FALSE(WelcomePackageShop::CanShowWelcomeShop());
  EXPECT_EQ(view->Package(), package);
  EXPECT_FALSE(view->StillLoading());
  // The SKU 10_magic_3 appears as the price $3.99 and the quantity 10.
  EXPECT_EQ(TextAt(view, WelcomeShopViewModel::kPricePath), "$3.99");
  EXPECT_EQ(TextAt(view, WelcomeShopViewModel::kQuantityPath), "10");
  EXPECT_FALSE(view->GetSceneObject()->Find("BuyBtn/Loading")->ActiveSelf());

  struct Case {
    PurchaseResult result;
    bool stillPurchased;
    int flights;
  };
  // A refused receipt is no purchase: the player may try again, nothing flies.
  for (const Case& c : {Case{PurchaseResult::canceled, false, 0}, Case{PurchaseResult::failed, false, 0},
                        Case{PurchaseResult::notValid, false, 0}, Case{PurchaseResult::success, true, 1}}) {
    SCOPED_TRACE(ToString(c.result));
    // The count of starts runs on through the cases, so each one compares with its own beginning:
    // the second case goes from 1 to 2. Two presses may add only one start, because the first
    // purchase is still open at the second press.
    const int before = starts;
    Press(view, "BuyBtn");
    Press(view, "BuyBtn");
    EXPECT_EQ(starts, before + 1);
    // The end of the purchase frees the button again unless it succeeded. Success therefore stands
    // last in the table, as it leaves the view purchased.
    bus().Publish(IAPChannel::PurchaseEnd(package, c.result));
    EXPECT_EQ(view->AlreadyPurchased(), c.stillPurchased);
    EXPECT_EQ(flights, c.flights);
  }
  // Another package's end does not fly this one in.
  bus().Publish(IAPChannel::PurchaseEnd(nullptr, PurchaseResult::success));
  EXPECT_EQ(flights, 1);
}

TEST_F(WelcomeShopTest, WhileTheStoreLoadsTheBuyButtonWaitsAndMissingOutClosesTheShop) {
  // Set before the view opens, so the view meets an unready store from its first frame.
  catalog.storeReady = false;
  WelcomeShopViewModel* view = OpenView();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->StillLoading());
  EXPECT_TRUE(view->GetSceneObject()->Find("BuyBtn/Loading")->ActiveSelf());
  EXPECT_FALSE(view->GetSceneObject()->Find("BuyBtn/Text")->ActiveSelf());
  // Called without the button, which shows that the purchase itself is held back while loading and
  // not just its picture.
  view->BuyProduct();
  EXPECT_EQ(starts, 0);
  Press(view, "MissOutBtn");
  Step(40);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(root->GetComponentInChildren<WelcomePackageShop>(), nullptr);
}

TEST_F(WelcomeShopTest, ItMayShowOnlyOnceAndOnlyInTheFirstTwoDays) {
  struct Case {
    int days;
    bool shown;
    bool can;
  };
  const auto now = static_cast<int>(DateTimeUtil::GetUnixTimestamp());
  for (const Case& c : {Case{0, false, true}, Case{1, false, true}, Case{2, false, false}, Case{0, true, false}}) {
    SCOPED_TRACE(std::to_string(c.days) + (c.shown ? " shown" : ""));
    // The extra 60 seconds put the registration just past a whole number of days. For 2 days it
    // lies 172860 seconds back, beyond the 172800 of two full days, so the shop may no longer
    // show; for 1 day it lies 86460 back and still may.
    QFPlayerPrefs::SetPref(QFSessionID::firstRegisterDateForQFSessionId, now - c.days * 86400 - 60);
    // Written in every case, so the mark of one case does not carry over into the next.
    WelcomePackageShop::SetWelcomeShopModalShown(c.shown);
    EXPECT_EQ(WelcomePackageShop::CanShowWelcomeShop(), c.can);
  }
}

TEST_F(MagicShopNodeTest, WithoutTheDailyFreeAndPiggyBankModulesItPreloadsTenEntries) {
  MagicShopNode shopNode;
  const std::vector<ResourceOptions> list = shopNode.GetResourcePaths()->GetResources();
  // The checks below go by index, so the length is asserted first. Entry 6 is the product cell,
  // pooled with 6 made in advance; the tested ends of the list, 0 and 9, are shop templates.
  ASSERT_EQ(list.size(), 10u);
  EXPECT_EQ(list[0].path, FeatureSkinElementSlugs("ShopModals", "WelcomePackagePrefab", std::nullopt));
  EXPECT_EQ(list[6].path, FeatureSkinElementSlugs("ShopModals", "ShopProductPrefab", std::nullopt));
  EXPECT_EQ(list[6].type, ResourceType::Pooled);
  EXPECT_EQ(list[6].poolWarmupCount, 6);
  EXPECT_EQ(list[9].path, FeatureSkinElementSlugs("ShopModals", "SpecialSaleEventZeroShop", std::nullopt));
  for (const ResourceOptions& entry : list) EXPECT_TRUE(entry.waitOneFrameAtEnd);
}

TEST(MagicShopNodeFactoryTest, TheShopsRegisterTheNodeForTheMagicShopScreen) {
  std::unique_ptr<Navigation::Node> made = Navigation::NodeFactory::Create(MagicShopNode::kScreenName);
  // A cast of null gives null, so this one check covers both an unknown screen name and a node of
  // another class.
  EXPECT_NE(dynamic_cast<MagicShopNode*>(made.get()), nullptr);
}

}  // namespace
}  // namespace Quenfold
