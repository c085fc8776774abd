/*
 * Checks the navigation nodes behind the shop offers: when each one is valid, which template it
 * brings on screen and which resources it declares. The fixture puts templates into the bundle,
 * registers the node under test with a flow, publishes an open request on the bus and then
 * searches the scene for a marker. What a node finds depends on shared state, such as sticky bus
 * announcements, the CurrencyAssets instance and the added modules, so that state is arranged
 * before the node is asked. The closing tests check node types through the factory and the Orlun
 * flow.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "economy/packages/catalogs.h"
#include "economy/packages/currency_assets.h"
#include "economy/packages/packages.h"
#include "economy/reshuffle/reshuffle_manager.h"
#include "economy/reshuffle/reshuffle_qf_module.h"
#include "economy/shop/gift_nodes.h"
#include "economy/shop/keep_multiplier_shop_modal.h"
#include "economy/shop/shop_model.h"
#include "economy/shop/shop_offer_nodes.h"
#include "economy/shop_type.h"
#include "economy/store/upsale_shop_manager.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/node_factory.h"
#include "navigation/navigation_fixture.h"
#include "navigation/orlun/orlun_screen_flow.h"
#include "platform/scene/scene_object.h"
#include "support/test_module_manager.h"

namespace Quenfold {
namespace {

using QFIAP::ShopType;
using platform::SceneObject;
using Testing::NavigationTest;

// One modal screen type serves every node here, because Open() registers whichever node it is
// given under "OfferScreen" and then publishes an instance of this type.
struct OfferScreen : QFScreen {
  OfferScreen() : QFScreen(false, ScreenType::Modal) {}
};

// Opens the node's screen through a navigation manager over a bundle that holds `resource` of
// `feature`; the test's templates carry a marker component to find them by.
class OfferNodeTest : public NavigationTest {
 protected:
  struct Marker : platform::Component {};

  OfferNodeTest() { BuildNavigationScene(); }
  // The manager goes first, while the navigation state that the base class tears down still
  // exists.
  void TearDown() override {
    manager.reset();
    NavigationTest::TearDown();
  }

  void AddTemplate(const std::string& feature, const std::string& resource) {
    // The builder captures `resource` by value because it runs when the screen loads, after the
    // reference passed to AddTemplate may have died.
    bundle->AddTemplate(feature, "default", resource, [resource](SceneObject* parent) {
      SceneObject* content = platform::CreateUiObject(resource, parent);
      platform::RectTransform::Of(content)->Stretch();
      content->AddComponent<Modals::ModalInsertable>()->labels = std::vector<std::string>{"slot_" + resource};
      content->AddComponent<Marker>();
      // Added to every template, though only the keep-multiplier test looks it up, to see which
      // model it was handed.
      content->AddComponent<KeepMultiplierShopModal>();
      return content;
    });
  }
  // The name of the template on screen, or "none".
  std::string Open(Navigation::Node& node) {
    // The flow gets its registration before the manager is built and set up, so the node is
    // already known when the open request arrives.
    flow->registrations = {{"OfferScreen", &node}};
    manager = std::make_unique<Navigation::Manager>(flow);
    manager->Setup();
    bus().Publish(NavigationChannel::Open(std::make_shared<OfferScreen>()));
    // The scene is advanced before the search, since the content does not have to be there as soon
    // as Publish returns.
    Step(40);
    Marker* marker = root->GetComponentInChildren<Marker>();
    return marker != nullptr ? marker->GetSceneObject()->Name() : "none";
  }

  std::shared_ptr<Testing::TestFlow> flow = std::make_shared<Testing::TestFlow>();
  std::unique_ptr<Navigation::Manager> manager;
};

TEST_F(OfferNodeTest, TheNewGameShopAlwaysOpensItsModalAndPreloadsIt) {
  AddTemplate("NewGameShop", "NewGameShopModal");
  NewGameShopNode node;
  EXPECT_EQ(Open(node), "NewGameShopModal");
  const std::vector<ResourceOptions> list = node.GetResourcePaths()->GetResources();
  // Stops the test on any other size, so that list[0] below is never read from an empty list.
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].path, FeatureSkinElementSlugs("NewGameShop", "NewGameShopModal", std::nullopt));
  EXPECT_EQ(list[0].type, ResourceType::Required);
  EXPECT_EQ(list[0].poolWarmupCount, 1);
  EXPECT_TRUE(list[0].waitOneFrameAtEnd);
}

// An upsale manager whose answer the test sets.
class FixedUpsale : public QFIAP::UpsaleShopManager {
 public:
  FixedUpsale() : UpsaleShopManager(nullptr) {}
  bool IsUpsaleShopValid() override {
    ++asked;
    return valid;
  }
  bool valid = true;
  // Counts the questions, which would expose a node that remembers an earlier answer.
  int asked = 0;
};

using UpsaleProvider = StickyChannel::ProviderRequestAsync<QFIAP::UpsaleShopManager>;

TEST_F(OfferNodeTest, TheUpsaleOfferFollowsItsManagerReadAfreshAndSubscribesOnce) {
  AddTemplate("UpsaleShop", "UpsaleShopModal");
  UpsaleShopNode node;
  logs.Clear();
  EXPECT_FALSE(node.IsValid({}));  // no manager: not valid, nothing logged
  EXPECT_TRUE(logs.Lines().empty());

  FixedUpsale upsale;
  bus().Publish(std::make_shared<UpsaleProvider>(&upsale));
  // Taken after the announcement as a baseline: the validity checks that follow must not add
  // another subscription.
  const int listeners = bus().GetNumberOfListeners<UpsaleProvider>();
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(node.IsValid({}));
  upsale.valid = false;
  EXPECT_FALSE(node.IsValid({}));
  // Ten calls in the loop plus the one after `valid` was cleared: each IsValid() asks the manager
  // exactly once.
  EXPECT_EQ(upsale.asked, 11);
  EXPECT_EQ(bus().GetNumberOfListeners<UpsaleProvider>(), listeners);

  // A node built after the announcement gets it from the replay.
  upsale.valid = true;
  UpsaleShopNode late;
  EXPECT_EQ(late.upsaleShopManager, &upsale);
  EXPECT_EQ(Open(late), "UpsaleShopModal");
  EXPECT_EQ(late.GetResourcePaths()->GetResources().at(0).path,
            FeatureSkinElementSlugs("UpsaleShop", "UpsaleShopModal", std::nullopt));
  // The announcement carries the address of the local `upsale`; left sticky, it would be replayed
  // to later subscribers after that object is gone.
  bus().RemoveStickyEvents<UpsaleProvider>();
}

// A catalog of the test's packages.
class OfferListCatalog : public DefaultCurrencyPackagesBase {};

TEST_F(OfferNodeTest, TheKeepMultiplierShopOpensOnlyWithPackagesAndHandsItsModelToTheModal) {
  AddTemplate("ShopModals", "KeepMultiplierShop");
  OfferListCatalog catalog;
  // The registry keeps a pointer to the catalog, so the package added further down is seen without
  // installing a new instance.
  CurrencyAssets::SetInstance(std::make_unique<CurrencyAssets>(std::vector<IProductProvider*>{&catalog}));
  KeepMultiplierShopNode node;
  EXPECT_FALSE(node.IsValid({}));
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Warning, QFIAP::ShopModel::emptyWarning));
  // With an empty shop the node declares no resources at all, rather than an empty list.
  EXPECT_EQ(node.GetResourcePaths(), std::nullopt);

  const std::vector<PayingStatus> everyone = {PayingStatusHelper::any.begin(), PayingStatusHelper::any.end()};
  const std::vector<ShopType> shops = {ShopType::keepMultiplierShop()};
  catalog.AddPackage(MagicPackageFactory().GetPackage("4_magic_5", everyone, OfferType::none, shops, false, std::nullopt));
  EXPECT_TRUE(node.IsValid({}));
  // IsValid() leaves the model it tested in the node, where its shop type, offer type and ordering
  // flag can be read.
  const std::shared_ptr<QFIAP::ShopModel> tested = node.shopmodel;
  ASSERT_NE(tested, nullptr);
  EXPECT_EQ(tested->GetShopType(), ShopType::keepMultiplierShop());
  EXPECT_EQ(tested->GetOfferType(), OfferType::none);
  EXPECT_TRUE(tested->OrderDescForDolphin());

  EXPECT_EQ(Open(node), "KeepMultiplierShop");
  // The manager's own validity test built the model the modal got.
  auto* modal = root->GetComponentInChildren<KeepMultiplierShopModal>();
  ASSERT_NE(modal, nullptr);
  // Compared with the node's current field and not with `tested`, because opening the screen runs
  // the validity check again.
  EXPECT_EQ(modal->shopModel, node.shopmodel);
  EXPECT_EQ(modal->shopModel->GetNumberOfPackages(), 1);
  // Drops the registry before the local catalog it points to is destroyed.
  CurrencyAssets::ResetInstance();
}

// A reshuffle keeper holding `balance`.
std::unique_ptr<ReshuffleManager> Reshuffles(ReshuffleQFModule& settings, int balance) {
  // The keeper is given a pointer to `settings`, and callers then store it in that same object, so
  // the settings own the keeper that refers back to them.
  auto keeper = std::make_unique<ReshuffleManager>(&settings);
  keeper->SetCurrencyQuantityAndTimestamp(0, balance, 0, CurrencyUpdateSource::Debug);
  return keeper;
}

TEST_F(OfferNodeTest, TheReshuffleOfferNeedsItsModuleKeeperSwitchAndABalance) {
  struct Case {
    const char* name;
    bool module;
    bool keeper;
    const char* enabled;
    int balance;
    bool valid;
  };
  // The rows remove one requirement after another; only the last has module, keeper, switch and
  // balance together, and a balance of 1 is enough.
  const Case cases[] = {
      {"no module", false, false, "TRUE", 3, false}, {"no keeper", true, false, "TRUE", 3, false},
      {"switched off", true, true, "FALSE", 3, false}, {"no reshuffles", true, true, "TRUE", 0, false},
      {"one reshuffle", true, true, "TRUE", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestModuleManager modules;
    ReshuffleQFModule settings;
    settings.enabled.OverwriteValue(c.enabled);
    if (c.keeper) settings.reshuffleManager = Reshuffles(settings, c.balance);
    if (c.module) modules.Add(&settings);
    // Built after the module is added, since the next check expects the node to hold it right
    // after construction.
    ReshuffleConversionNode node;
    EXPECT_EQ(node.module != nullptr, c.module);
    EXPECT_EQ(node.IsValid({}), c.valid);
  }
  AddTemplate("ReshuffleConversionModal", "ReshuffleConversionModal");
  TestModuleManager modules;
  ReshuffleQFModule settings;
  // The switch is not overwritten here, so opening also relies on its default letting the offer
  // through.
  settings.reshuffleManager = Reshuffles(settings, 2);
  modules.Add(&settings);
  ReshuffleConversionNode node;
  EXPECT_EQ(Open(node), "ReshuffleConversionModal");
}

TEST(OfferNodeFactoryTest, TheShopsRegisterTheirOfferNodes) {
  // dynamic_cast turns both a null result and a node of another type into null, so one check
  // covers a missing and a wrong registration. The temporary that owns the node lives until the
  // comparison is done.
  EXPECT_NE(dynamic_cast<UpsaleShopNode*>(Navigation::NodeFactory::Create("UpsaleShopScreen").get()), nullptr);
  EXPECT_NE(dynamic_cast<KeepMultiplierShopNode*>(Navigation::NodeFactory::Create("KeepMultiplierShopScreen").get()),
            nullptr);
  EXPECT_NE(dynamic_cast<ReshuffleConversionNode*>(Navigation::NodeFactory::Create("ReshuffleConversionScreen").get()),
            nullptr);
}

// The Orlun flow's declining screens give way to the shops' nodes.
TEST(OfferNodeFactoryTest, TheOrlunFlowShowsTheShopsOfferNodes) {
  // This test has no fixture, so it resets the navigation state itself before building a manager.
  NavigationTest::ResetNavigation();
  auto flow = std::make_shared<Orlun::OrlunScreenFlow>();
  Navigation::Manager manager(flow);
  manager.Setup();
  EXPECT_NE(dynamic_cast<UpsaleShopNode*>(manager.GetNode("UpsaleShopScreen")), nullptr);
  EXPECT_NE(dynamic_cast<ReshuffleConversionNode*>(manager.GetNode("ReshuffleConversionScreen")), nullptr);
  EXPECT_NE(dynamic_cast<WelcomeGiftModalNode*>(manager.GetNode("WelcomeGiftScreen")), nullptr);
  EXPECT_NE(dynamic_cast<GiftModalNode*>(manager.GetNode("GiftScreen")), nullptr);
  // Without a manager, a keeper or a storage none of them opens.
  for (const char* screen : {"UpsaleShopScreen", "ReshuffleConversionScreen", "WelcomeGiftScreen"}) {
    // Streams the screen name because the loop would otherwise not tell which one failed.
    // "GiftScreen" is checked above for its type only.
    EXPECT_FALSE(manager.GetNode(screen)->IsValid({})) << screen;
  }
}

}  // namespace
}  // namespace Quenfold
