/*
 * Drives the welcome package modal through the navigation manager and the event bus, with a
 * scripted offer in place of the player's own. The fixture plays the store: it answers the modal's
 * status request, at once or when a test releases the callback, and the tests publish the purchase
 * ends. What the modal sends is kept as short strings in one list, so a comparison checks the
 * events, their number and their order together. After publishing a navigation event, the tests
 * step the scene before they look the modal up again.
 */
#include "economy/offers/welcome_package_modal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "economy/currency_package.h"
#include "economy/gifts/welcome_package_manager.h"
#include "economy/iap_channel.h"
#include "economy/packages/catalogs.h"
#include "economy/packages/currency_assets.h"
#include "economy/shop/shop_model.h"
#include "economy/shop_channel.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/navigation_fixture.h"
#include "economy/views/currency_balance_vms.h"
#include "platform/system/application.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/localization/language.h"

namespace Quenfold::WelcomePackageModalTest {
namespace {

using Provider = StickyChannel::ProviderRequestAsync<WelcomePackageManager>;
using Strings = std::vector<std::string>;
using Orlun::WelcomePackageModal;
using Orlun::WelcomePackageNode;

struct WelcomePackageScreen : QFScreen {
  WelcomePackageScreen() : QFScreen(false, ScreenType::Modal) {}
};

// The offer while unclaimed; claiming ends it.
class WelcomeOffer : public WelcomePackageManager {
 public:
  bool IsValid(bool) override { return !claimed; }
  void Claim() override { ++claims, claimed = true; }
  bool claimed = false;
  int claims = 0;
};

class WelcomePackageModalTest : public Testing::NavigationTest {
 protected:
  WelcomePackageModalTest() {
    Language::Create<Language>();
    // The sticky event stays on the bus and holds a pointer to this fixture's own offer, so the
    // destructor has to remove it.
    bus().Publish(std::make_shared<Provider>(&offer));
    CurrencyAssets::SetInstance(std::make_unique<CurrencyAssets>(std::vector<IProductProvider*>{&WelcomeMagicPackages::Instance()}));
    for (CurrencyPackage* package : CurrencyAssets::Instance().GetAllPackages()) package->displayPrice = "$2.99";
    BuildNavigationScene();
    WelcomePackageModal::Register(*bundle);
    // Plays the store's answer: a loaded store calls back immediately, otherwise the callback
    // waits in pending until a test runs it.
    bus().AddListener<IAPChannel::PackagesStatus>(this, [this](IAPChannel::PackagesStatus& e) {
      if (storeLoaded) e.callback();
      else pending = e.callback;
    });
    bus().AddListener<IAPChannel::PurchaseStart>(this, [this](IAPChannel::PurchaseStart& e) { heard.push_back("buy " + e.package->GetSku()); });
    bus().AddListener<ShopChannel::ShopModalFinished>(this, [this](ShopChannel::ShopModalFinished& e) {
      heard.push_back(std::string("finished ") + (e.userPurchased ? "bought" : "nothing"));
    });
    bus().AddListener<ShopChannel::CurrencyPackReceived<Currency::Magic>>(this, [this](auto&) { heard.push_back("fly"); });
    // The node is registered by address, under the name of the screen struct, so it has to live as
    // long as the manager uses it.
    flow->registrations = {{"WelcomePackageScreen", &node}};
    manager = std::make_unique<Navigation::Manager>(flow);
    manager->Setup();
  }
  // Destroys the manager before the base teardown runs; left to member destruction, it would go
  // only afterwards.
  void TearDown() override {
    manager.reset();
    NavigationTest::TearDown();
  }
  // Undoes what outlives the fixture: listeners that capture this, shared instances and the static
  // forcing flag, which would otherwise carry over into the next test.
  ~WelcomePackageModalTest() override {
    bus().RemoveAllListeners(this);
    bus().RemoveStickyEvents<Provider>();
    CurrencyAssets::ResetInstance();
    WelcomeMagicPackages::ResetInstance();
    Language::ResetForTests();
    WelcomePackageManager::ForceOffer(false);
  }
  // Asks for the screen with an empty argument and returns the modal, or null when the node
  // refused the screen.
  WelcomePackageModal* Open() {
    bus().Publish(NavigationChannel::Open(std::make_shared<WelcomePackageScreen>(), std::any()));
    Step(40);
    return Modal();
  }
  WelcomePackageModal* Modal() { return root->GetComponentInChildren<WelcomePackageModal>(); }
  void End(WelcomePackageModal& modal, PurchaseResult result) {
    bus().Publish(IAPChannel::PurchaseEnd(modal.Package(), result));
    Step(30);
  }

  WelcomeOffer offer;
  WelcomePackageNode node;
  bool storeLoaded = true;
  std::function<void()> pending;
  std::shared_ptr<Testing::TestFlow> flow = std::make_shared<Testing::TestFlow>();
  std::unique_ptr<Navigation::Manager> manager;
  Strings heard;
};

TEST_F(WelcomePackageModalTest, ALateStoreShowsThePackageWithoutReopening) {
  storeLoaded = false;
  WelcomePackageModal* modal = Open();
  ASSERT_NE(modal, nullptr);
  EXPECT_FALSE(modal->Loaded());
  EXPECT_TRUE(modal->loader.Get()->ActiveSelf());
  modal->BuyProduct();
  EXPECT_EQ(heard, Strings{}) << "bought before the price was known";
  // Delivers the store's late answer. The checks below use the pointer from the first Open, so the
  // same modal must fill itself in.
  pending();
  ASSERT_TRUE(modal->Loaded());
  EXPECT_FALSE(modal->loader.Get()->ActiveSelf());
  EXPECT_EQ(modal->quantityText.Get()->GetText(), "10 Magic");
  EXPECT_EQ(modal->priceText.Get()->GetText(), "$2.99");
}

TEST_F(WelcomePackageModalTest, OnlyASuccessFinishesAsBoughtAndEveryOtherEndLeavesItClosable) {
  struct Case {
    const char* name;
    PurchaseResult result;
    Strings heard;
  };
  const Case cases[] = {
      {"cancelled", PurchaseResult::canceled, {"buy 10_magic_3", "finished nothing"}},
      {"the store could not start it", PurchaseResult::failed, {"buy 10_magic_3", "finished nothing"}},
      {"refused by the server", PurchaseResult::notValid, {"buy 10_magic_3", "finished nothing"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    heard.clear();
    WelcomePackageModal* modal = Open();
    ASSERT_NE(modal, nullptr);
    modal->BuyProduct();
    // The second tap falls into a running purchase and must be swallowed: the expected list holds
    // one "buy", not two.
    modal->BuyProduct();
    EXPECT_FALSE(modal->CanClose());
    End(*modal, c.result);
    EXPECT_TRUE(modal->CanClose());
    EXPECT_TRUE(modal->buyButton.Get()->IsInteractable());
    Events::ModalChannel::AtModalTouchClose close(false);
    modal->AtModalClickClose(close);
    Step(30);
    EXPECT_EQ(heard, c.heard);
    EXPECT_EQ(Modal(), nullptr);
  }
}

TEST_F(WelcomePackageModalTest, ASuccessFliesTheMagicInAndThenTheNodeRefusesTheScreen) {
  WelcomePackageModal* modal = Open();
  ASSERT_NE(modal, nullptr);
  modal->BuyProduct();
  End(*modal, PurchaseResult::success);
  // Success alone announces the received pack but does not finish the modal. "finished bought"
  // comes only after the animation event below, so the list has two entries here.
  EXPECT_EQ(heard, (Strings{"buy 10_magic_3", "fly"}));
  ASSERT_NE(Modal(), nullptr) << "open until the magic has flown in";
  bus().Publish(ShopChannel::CurrencyAnimationFinished<Currency::Magic>(true));
  Step(30);
  EXPECT_EQ(heard.back(), "finished bought");
  EXPECT_EQ(Modal(), nullptr);
  // The scripted offer changes only through Claim, so the test claims it by hand. From then on the
  // node turns the screen down and Open returns null.
  offer.Claim();  // the store consumes the package
  EXPECT_FALSE(node.IsValid({}));
  EXPECT_EQ(Open(), nullptr);
}

// Opened by the development command for a player the offer is not for, the modal still shows
// its package and buys it, and the purchase ends the forcing. It shows the game's one currency,
// magic, where the bought magic flies to, and no other balance.
TEST_F(WelcomePackageModalTest, AForcedOfferShowsItsPackageAndBuysItWithOnlyTheMagicBalance) {
  platform::Application::SetDebugBuildForTests(true);
  // With the offer already claimed, the ordinary way in is closed; the modal opens through the
  // forcing and the true passed along with the open event.
  offer.claimed = true;
  WelcomePackageManager::ForceOffer(true);
  bus().Publish(NavigationChannel::Open(std::make_shared<WelcomePackageScreen>(), std::any(true)));
  Step(40);
  WelcomePackageModal* modal = Modal();
  ASSERT_NE(modal, nullptr);
  EXPECT_TRUE(modal->Loaded()) << "not left loading";
  ASSERT_NE(modal->Package(), nullptr);
  EXPECT_EQ(modal->Package()->GetSku(), "10_magic_3");
  EXPECT_EQ(modal->priceText->GetText(), "$2.99");
  EXPECT_NE(modal->GetSceneObject()->GetComponentInChildren<MagicBalanceVM>(true), nullptr);
  EXPECT_EQ(modal->GetSceneObject()->GetComponentInChildren<DiamondBalanceVM>(true), nullptr);
  EXPECT_EQ(modal->GetSceneObject()->Find("Body/slot_balance"), nullptr);
  modal->BuyProduct();
  EXPECT_EQ(heard, (Strings{"buy 10_magic_3"}));
  // Consuming the package directly is what clears the forcing. Validity then rests on the offer
  // again, and that one is claimed.
  modal->Package()->Consume(PurchaseResult::success);
  EXPECT_FALSE(WelcomePackageManager::OfferForced());
  EXPECT_FALSE(modal->Package()->IsValid()) << "bought, and not the player's offer";
}

}  // namespace
}  // namespace Quenfold::WelcomePackageModalTest
