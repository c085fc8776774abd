/*
 * Runs the info bubbles on bare scene objects, without a shop around them. Taps, blocker presses,
 * purchase ends and fly-ins go in, and the messages the bubbles publish in return are written to
 * `heard` in the order they arrive. The piggy bank bubble needs more: the module started with
 * AtStartApp, a package put on sale with Sell, and the shop manager the fixture announces. The
 * fixture also plays the store, answering status requests only while `storeReady` is set. The last
 * test is separate and compares the coin symbols built by the balance templates.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/time/timestamp_manager.h"
#include "economy/currency_package.h"
#include "economy/iap_channel.h"
#include "economy/ishop_manager.h"
#include "economy/packages/catalogs.h"
#include "economy/packages/currency_assets.h"
#include "economy/piggy_bank/piggy_bank_manager.h"
#include "economy/piggy_bank/piggy_bank_qf_module.h"
#include "economy/shop/balance_templates.h"
#include "economy/shop/bubbles/piggy_bank_info_bubble_click_handler.h"
#include "economy/shop/shop_model.h"
#include "economy/shop_channel.h"
#include "economy/shop_type.h"
#include "platform/input/pointer_event_data.h"
#include "economy/views/base_currency_balance_vm.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "tournaments/tournament_channel.h"
#include "support/storage_fixture.h"

namespace Quenfold {
namespace {

using QFIAP::ShopType;

// Serves the piggy bank's info shop as the diamonds variant does.
class InfoShopManager : public RAVazuruzud::IShopManager {
 public:
  std::shared_ptr<QFIAP::ShopModel> GetLastOpenedShop() override { return nullptr; }
  ShopType GetValidShopToOpen() override { return ShopType::defaultShop(); }
  bool CanOpenConvertShopDuringRound() override { return false; }
  // Gives the same shop whatever type is asked for, so the bubble gets its info shop's model on
  // any request.
  ShopType GetShopForType(ShopType::Type) override { return ShopType::diamondsPiggyBankCurrencyInfoShop(); }
};

// A piggy-bank package of the info shop that is always on sale.
static std::vector<ShopType> InfoShop() { return {ShopType::diamondsPiggyBankCurrencyInfoShop()}; }

class PiggyPackage : public CurrencyPackage {
 public:
  // The lists are named: GCC 12 takes braced temporaries here for uninitialised.
  PiggyPackage() : PiggyPackage(InfoShop()) {}
  // Takes the list by reference; the temporary from InfoShop lives until this delegated
  // constructor has finished.
  explicit PiggyPackage(const std::vector<ShopType>& shops)
      : CurrencyPackage("1_piggybank_4", {PayingStatusHelper::any.begin(), PayingStatusHelper::any.end()}, OfferType::none,
                        shops, false, std::nullopt) {
    // Currency and price are not among the base constructor's arguments, so they are set here. The
    // price is the text the bubble shows once the store has answered.
    currencyType = CurrencyName::PiggyBank;
    displayPrice = "$4.99";
  }
};

// Empty until Sell adds the one package on sale.
class ListCatalog : public DefaultCurrencyPackagesBase {};

// Bubbles on bare objects; the messages they publish are written down in order.
class InfoBubblesTest : public StorageTest {
 protected:
  InfoBubblesTest() {
    IEventBus& bus = EventBus::Instance();
    bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<RAVazuruzud::IShopManager>>(&shops));
    bus.AddListener<TournamentChannel::ShopHelpBubbleClicked>(this, [this](auto& e) { heard.push_back(e.open ? "help open" : "help closed"); });
    bus.AddListener<ShopChannel::BalanceInfoBubbleOpened>(this, [this](auto& e) { heard.push_back(e.bubbleOpened ? "bubble open" : "bubble closed"); });
    bus.AddListener<ShopChannel::ShopModalOpened>(this, [this](auto&) { heard.push_back("shop opened"); });
    bus.AddListener<ShopChannel::ShopModalFinished>(this, [this](auto& e) { heard.push_back(e.userPurchased ? "shop bought" : "shop not bought"); });
    bus.AddListener<ShopChannel::CurrencyPackReceived<Currency::PiggyBank>>(this, [this](auto&) { heard.push_back("piggy flies"); });
    bus.AddListener<IAPChannel::PurchaseStart>(this, [this](auto&) { heard.push_back("purchase"); });
    // Stands in for the store. When ready it answers inside the publish call, so a bubble has its
    // packages by the time a tap returns; otherwise the callback is dropped and the bubble goes on
    // loading. It writes nothing to `heard`.
    bus.AddListener<IAPChannel::PackagesStatus>(this, [this](IAPChannel::PackagesStatus& e) {
      if (storeReady && e.callback) e.callback();
    });
  }
  // The listeners, the sticky shop manager and the currency assets all point into this fixture, so
  // they are released before its members are destroyed.
  ~InfoBubblesTest() override {
    EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<RAVazuruzud::IShopManager>>();
    CurrencyAssets::ResetInstance();
  }

  template <class Handler>
  Handler* Bubble(const char* name) {
    auto* root = platform::SceneObject::Create(name);
    auto* handler = root->AddComponent<Handler>();
    handler->bubble = platform::SceneObject::Create("Bubble", root);
    // The tween ids are built from the name, "MagicIn" and "MagicOut" for example, so two bubbles
    // in one test do not share them.
    handler->tweensIdIn = std::string(name) + "In";
    handler->tweensIdOut = std::string(name) + "Out";
    return handler;
  }
  // Wires by hand the parts the handler works with. Callers do this before the first Step and the
  // first tap, which already read and write these fields.
  PiggyBankInfoBubbleClickHandler* PiggyBubble() {
    auto* handler = Bubble<PiggyBankInfoBubbleClickHandler>("Piggy");
    platform::SceneObject* root = handler->GetSceneObject();
    handler->buyButton = platform::SceneObject::Create("Buy", root)->AddComponent<platform::Button>();
    handler->priceText = platform::SceneObject::Create("Price", root)->AddComponent<platform::Text>();
    handler->piggyText = platform::SceneObject::Create("Piggy", root)->AddComponent<platform::Text>();
    handler->animationTF = platform::SceneObject::Create("From", root);
    handler->buttonLoading = platform::SceneObject::Create("Loading", root);
    handler->buttonBuyText = platform::SceneObject::Create("BuyText", root);
    handler->piggyBankManager = piggyModule.GetPiggyBankManager();
    return handler;
  }
  static void Tap(CurrencyInfoBubbleClickHandler& handler) {
    platform::PointerEventData data;
    handler.OnPointerClick(data);
  }
  // The catalog owns the package; `package` keeps a plain pointer so that tests can name it in a
  // PurchaseEnd. The assets refer to the catalog by pointer and are installed as the global
  // instance, which the destructor resets.
  void Sell() {
    auto assets = std::make_unique<CurrencyAssets>(std::vector<IProductProvider*>{&catalog});
    catalog.AddPackage(std::unique_ptr<CurrencyPackage>(package = new PiggyPackage()));
    CurrencyAssets::SetInstance(std::move(assets));
  }

  LocalTimestampManager clock{nullptr};
  InfoShopManager shops;
  PiggyBankQFModule piggyModule;
  ListCatalog catalog;
  // Null until Sell has run.
  CurrencyPackage* package = nullptr;
  // Read at each status request, so a test can switch it between two bubbles.
  bool storeReady = true;
  std::vector<std::string> heard;
};

TEST_F(InfoBubblesTest, TapsWithinHalfASecondOpenOnceAndASecondBubbleClosesTheFirst) {
  auto* magic = Bubble<CurrencyInfoBubbleClickHandler>("Magic");
  auto* diamonds = Bubble<CurrencyInfoBubbleClickHandler>("Diamonds");
  Step();
  Tap(*magic);
  // No frame passes between the two taps, so the second is ignored. Had it counted, it would have
  // closed the bubble again and added to the messages.
  Tap(*magic);
  Step(30);
  EXPECT_TRUE(magic->IsOpened());
  EXPECT_EQ(heard, (std::vector<std::string>{"help open", "bubble open"}));
  heard.clear();
  Tap(*diamonds);
  Step(30);
  EXPECT_TRUE(diamonds->IsOpened());
  EXPECT_FALSE(magic->IsOpened());
  EXPECT_FALSE(magic->bubble->ActiveSelf());
  // The order matters: the new bubble announces itself first and the old one closes in response.
  // The last entry therefore belongs to the magic bubble, not to the one just opened.
  EXPECT_EQ(heard, (std::vector<std::string>{"help open", "bubble open", "bubble closed"}));
  heard.clear();
  // The open one listens to the blocker now.
  EventBus::Instance().Publish(ShopChannel::ShopBlockerPressed());
  Step(30);
  EXPECT_FALSE(diamonds->IsOpened());
  // A single entry: the magic bubble, closed before, does not answer the blocker a second time.
  EXPECT_EQ(heard, std::vector<std::string>{"bubble closed"});
}

// A screen that shows the balances without info buttons never starts their handlers: the bubbles
// must not stay out.
TEST_F(InfoBubblesTest, WithoutItsInfoButtonABubbleStaysHidden) {
  auto* magic = Bubble<CurrencyInfoBubbleClickHandler>("Magic");
  // The button is the handler's own object here, so with the button off the handler does not start
  // and cannot hide the bubble from there.
  magic->infoButton = magic->GetSceneObject();
  magic->SetComponents(nullptr, false, nullptr);
  Step();
  EXPECT_FALSE(magic->bubble->ActiveSelf());
}

TEST_F(InfoBubblesTest, ThePiggyBankBubbleSellsOnlyWhatTheStoreHasAndWhatThePiggyHolds) {
  struct Case {
    const char* name;
    bool sells;
    bool ready;
    int piggy;
    const char* price;
    bool buyable;
  };
  // An unready store leaves the price empty and shows the loading sign, but the button stays
  // usable. An empty piggy bank shows its price and locks the button instead.
  const Case cases[] = {
      {"store not ready", true, false, 30, "", true},
      {"empty piggy bank", true, true, 0, "$4.99", false},
      {"for sale", true, true, 30, "$4.99", true},
  };
  piggyModule.AtStartApp();
  Sell();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Store state and amount are set before the bubble is built and tapped, since the tap is what
    // fills in the texts.
    storeReady = c.ready;
    piggyModule.GetPiggyBankManager()->SetCurrencyQuantityAndTimestamp(0, c.piggy, 0, CurrencyUpdateSource::Debug);
    auto* piggy = PiggyBubble();
    Step();
    Tap(*piggy);
    // No frame is stepped after the tap: price, amount and button state are filled in within it.
    EXPECT_EQ(piggy->priceText->GetText(), c.price);
    EXPECT_EQ(piggy->buttonLoading->ActiveSelf(), !c.ready);
    EXPECT_EQ(piggy->piggyText->GetText(), std::to_string(c.piggy));
    EXPECT_EQ(piggy->buyButton->Interactable(), c.buyable);
    ASSERT_NE(piggy->Model(), nullptr);
    EXPECT_EQ(piggy->Model()->GetShopType(), ShopType::diamondsPiggyBankCurrencyInfoShop());
    heard.clear();
    piggy->Buy();
    // Buy is called directly, past the button. The empty piggy bank therefore still starts a
    // purchase here, although its button is locked; only the missing package of the unready store
    // prevents one.
    EXPECT_EQ(heard.size(), c.ready ? 1u : 0u) << "a purchase starts only with a package";
    // Removed at once, so this bubble is off the scene before the next row builds its own.
    platform::SceneObject::DestroyImmediate(piggy->GetSceneObject());
  }
}

TEST_F(InfoBubblesTest, ABoughtPiggyBankClosesAfterTheCountUpWhileAnInvalidPurchaseKeepsItOpen) {
  struct Case {
    PurchaseResult result;
    std::vector<std::string> heard;
    bool runningAfterEnd;
  };
  // Only a success sends the diamonds flying, and it leaves the purchase running until they have
  // landed. The other two results end it straight away as not bought.
  const Case cases[] = {
      {PurchaseResult::success, {"purchase", "piggy flies", "shop bought"}, true},
      {PurchaseResult::notValid, {"purchase", "shop not bought"}, false},
      {PurchaseResult::failed, {"purchase", "shop not bought"}, false},
  };
  piggyModule.AtStartApp();
  Sell();
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.result));
    piggyModule.GetPiggyBankManager()->SetCurrencyQuantityAndTimestamp(0, 30, 0, CurrencyUpdateSource::Debug);
    auto* piggy = PiggyBubble();
    Step();
    Tap(*piggy);
    // Lets the bubble open fully before the purchase; the messages from opening are cleared right
    // after.
    Step(30);
    heard.clear();
    piggy->Buy();
    EventBus::Instance().Publish(IAPChannel::PurchaseEnd(package, c.result));
    EXPECT_EQ(heard, c.heard);
    EXPECT_EQ(piggy->PurchaseRunning(), c.runningAfterEnd);
    // A blocker tap does not close a bubble whose diamonds are still on their way.
    EventBus::Instance().Publish(ShopChannel::ShopBlockerPressed());
    // The blocker closes the bubble only when no purchase is running, so one flag serves both
    // checks. IsOpened changes at once, without waiting for a closing animation.
    EXPECT_EQ(piggy->IsOpened(), c.runningAfterEnd);
    if (c.runningAfterEnd) {
      // The fly-in's end closes the bubble even though its flag is false.
      EventBus::Instance().Publish(ShopChannel::CurrencyAnimationFinished<Currency::Diamonds>(false));
      EXPECT_FALSE(piggy->IsOpened());
    }
    platform::SceneObject::DestroyImmediate(piggy->GetSceneObject());
  }
}

// Each balance's coin, in its pill and flying in, wears its own currency's symbol.
TEST_F(InfoBubblesTest, EachBalanceCoinWearsItsCurrencysSymbol) {
  std::vector<std::string> symbols;
  for (CurrencyName currency : {CurrencyName::Magic, CurrencyName::Diamonds, CurrencyName::PiggyBank}) {
    platform::SceneObject* root = platform::SceneObject::Create("Balances");
    platform::SceneObject* pill = BalanceTemplates::BuildCounter(currency, root);
    platform::SceneObject* icon = pill->Find("Icon/Symbol");
    ASSERT_NE(icon, nullptr);
    const std::string symbol = icon->GetComponent<platform::Text>()->GetText();
    EXPECT_FALSE(symbol.empty());
    symbols.push_back(symbol);
    // The `true` includes inactive objects in the search, so a hidden counter is found too.
    auto* counter = pill->GetComponentInChildren<BaseCurrencyBalanceVM>(true);
    ASSERT_NE(counter, nullptr);
    // The flying coin comes from a template of its own, so its symbol could differ from the one in
    // the pill; the check below ties the two together.
    platform::SceneObject* flying = platform::TemplateRegistry::Instantiate(counter->iconAnimated, root);
    ASSERT_NE(flying, nullptr);
    platform::SceneObject* flyingSymbol = flying->Find("Symbol");
    ASSERT_NE(flyingSymbol, nullptr);
    EXPECT_EQ(flyingSymbol->GetComponent<platform::Text>()->GetText(), symbol);
    platform::SceneObject::Destroy(root);
  }
  // The indices follow the loop: magic, diamonds, piggy bank. All three pairs are compared because
  // two would not do: symbols A, B, A would pass the first two checks.
  EXPECT_NE(symbols[0], symbols[1]);
  EXPECT_NE(symbols[1], symbols[2]);
  EXPECT_NE(symbols[0], symbols[2]);
}

}  // namespace
}  // namespace Quenfold
