/*
 * Opens shop modals through the navigation flow and the event bus, plays purchase, fly-in and
 * close events at them, and checks what they announce when they end. A test calls Open, which
 * publishes a navigation request and steps frames until the modal has come in, and then compares
 * the strings that two bus listeners collected in `heard`. The first Open builds a node and a
 * navigation manager that later calls in the same test reuse, so tests that open several shops
 * finish one and step it out before the next. Stored settings, the sticky shop provider and the
 * cross-promo zone lists are global and outlive a fixture, so the destructor resets them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/key_value_settings.h"
#include "core/storage/qf_player_prefs.h"
#include "crosspromo/qf_cross_promo.h"
#include "crosspromo/xpromo_channel.h"
#include "economy/iap_channel.h"
#include "economy/shop/default_shop.h"
#include "economy/shop/magic_shop_modal.h"
#include "economy/shop/magic_shop_node.h"
#include "economy/shop/shop_model.h"
#include "economy/shop_channel.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "navigation/navigation_fixture.h"
#include "platform/input/pointer_event_data.h"
#include "platform/maths/rect.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/screens/info_bubble_click_handler.h"
#include "economy/support/shop_support.h"
#include "economy/views/currency_package_vm.h"

namespace Quenfold {
namespace {

using QFIAP::ShopType;
using Testing::NavigationTest;
using ShopProvider = StickyChannel::ProviderRequestAsync<RAVazuruzud::IShopManager>;

// A shop opened through the magic shop's screen, as the magic button opens it, over a small
// catalog; what it announces when it finishes.
class DefaultShopTest : public NavigationTest {
 protected:
  // The stored settings are cleared before the scene is built, so that nothing saved by an earlier
  // test can reach this one. The templates go into the bundle here because Open later brings in
  // modals that are made from them.
  DefaultShopTest() {
    QFPlayerPrefs::ResetForTests();
    KeyValueSettings::ResetForTests();
    BuildNavigationScene();
    MagicShopModal::Register(*bundle);
    ShopTemplates::Register(*bundle);
    // The list test expects these three packages back in this same order, so a change here has to
    // be matched there.
    shops.AddMagic("1_magic_2");
    shops.AddMagic("4_magic_5");
    shops.AddMagic("10_magic_10");
    // Folds the two flags into one string, so a test can compare a whole sequence at once. A close
    // without a purchase while the store is not ready reads "finished nothing bought loadFailed";
    // a normal purchase reads "finished bought".
    bus().AddListener<ShopChannel::ShopModalFinished>(this, [this](ShopChannel::ShopModalFinished& e) {
      heard.push_back(std::string("finished ") + (e.userPurchased ? "bought" : "nothing bought") + (e.loadFailed ? " loadFailed" : ""));
    });
    // Shows where a close tap went: with a balance bubble open, the tap yields "blocker" and no
    // "finished" entry.
    bus().AddListener<ShopChannel::ShopBlockerPressed>(this, [this](auto&) { heard.push_back("blocker"); });
  }
  // The listeners capture `this`, and the sticky provider holds a raw pointer to the `shopManager`
  // member. Both must leave the bus before the members are destroyed, or the next publish would
  // reach a dead fixture. The `const void*` is the owner key under which the listeners are removed
  // together.
  ~DefaultShopTest() override {
    bus().RemoveAllListeners(static_cast<const void*>(this));
    bus().RemoveStickyEvents<ShopProvider>();
    QFCrossPromo::GetInstance().readyInterstitialZones.clear();
    QFCrossPromo::GetInstance().shownInterstitialZones.clear();
    QFPlayerPrefs::ResetForTests();
    KeyValueSettings::ResetForTests();
  }
  // The flow holds a raw pointer to the node, and the manager runs on that flow, so the manager
  // goes first while the node is still alive. The scene is torn down by the base class last.
  void TearDown() override {
    manager.reset();
    node.reset();
    NavigationTest::TearDown();
  }

  // Opens the shop the manager answers for that type and lets it come in for that many frames.
  ShopModal* Open(const ShopType& type, int frames = 40, std::optional<ShopType> answer = std::nullopt) {
    // `type` is what the navigation request asks for. An `answer` makes the manager hand out
    // another shop: the narrow-loss test requests defaultShop and gets a model of type narrowLoss.
    shopManager.type = type;
    shopManager.answer = answer;
    // Runs on the first call only. The shop manager is announced before the node exists, and it is
    // sticky, so a node that starts listening afterwards still gets it. Later calls change just
    // `type` and `answer` on the manager already announced.
    if (!manager) {
      bus().Publish(std::make_shared<ShopProvider>(static_cast<RAVazuruzud::IShopManager*>(&shopManager)));
      node = std::make_unique<MagicShopNode>();
      // The flow gets a plain pointer; ownership stays with the fixture's `node`.
      flow->registrations = {{MagicShopNode::kScreenName, node.get()}};
      manager = std::make_unique<Navigation::Manager>(flow);
      manager->Setup();
    }
    // The shop type travels as the screen's argument. std::any only gives back the exact type it
    // was given, so a ShopType has to go in, not its enum value.
    bus().Publish(NavigationChannel::Open(
        std::make_shared<RAVazuruzud::QFNavigationChannel::MagicShopScreen>(QFScreen::ScreenType::Modal), std::any(type)));
    // The frame count decides whether the shop is ready for a close: after the default 40 it can
    // close, after 2 it cannot yet.
    Step(frames);
    // A finished shop may still hang under the root while it leaves, so finished ones are passed
    // over. With several unfinished shops the last one found wins; with none the result is null,
    // which is why callers assert on it first.
    ShopModal* shop = nullptr;
    for (ShopModal* candidate : root->GetComponentsInChildren<ShopModal>()) {
      if (!candidate->Finished()) shop = candidate;
    }
    return shop;
  }
  // Calls the modal's close handler directly, with no touch input involved. Nothing is returned:
  // whether the close was accepted shows only in `heard` and in Finished().
  static void Close(ShopModal& shop) {
    Events::ModalChannel::AtModalTouchClose e(false);
    shop.AtModalClickClose(e);
  }

  Testing::ShopCatalogFixture shops;
  // The type given here is a placeholder, since Open overwrites it before each request.
  Testing::FixedShopManager shopManager{ShopType::defaultShop()};
  std::unique_ptr<MagicShopNode> node;
  std::shared_ptr<Testing::TestFlow> flow = std::make_shared<Testing::TestFlow>();
  std::unique_ptr<Navigation::Manager> manager;
  std::vector<std::string> heard;
};

// MagicFlown and DiamondsFlown publish the fly-in event with true, the Stay variants with false.
// The same currency can therefore end a shop in one row and leave it open in another, depending on
// this flag.
enum class Act { Close, BubbleOpen, Start, Success, Canceled, Failed, NotValid, MagicFlown, MagicFlownStay, DiamondsFlown, DiamondsFlownStay, XPromoClosed };

// Each row opens a fresh shop, sets three of its flags, plays the acts in order and compares
// everything heard. The second half of the loop then forces the shop shut, so that no row starts
// with the leftovers of the one before.
TEST_F(DefaultShopTest, TheShopClosesByItsRules) {
  struct Case {
    const char* name;
    ShopType type;          // defaultShop opens the Orlun shop, defaultDiamondsShop the plain one
    // This flag and the next two are written straight onto the opened shop, replacing whatever the
    // opening gave it.
    bool hasBalance;
    bool closeAtPurchase;
    bool hasSlider;
    bool storeReady;
    bool interstitial;
    std::vector<Act> acts;
    // The exact sequence expected, not a subset: an empty list asserts that the shop announced
    // nothing at all.
    std::vector<std::string> heard;
  };
  const ShopType orlun = ShopType::defaultShop();
  const ShopType plain = ShopType::defaultDiamondsShop();
  const std::vector<std::string> none;
  const std::vector<std::string> bought{"finished bought"};
  const std::vector<std::string> nothing{"finished nothing bought"};
  // The five booleans follow the struct's order: balance, close at purchase, slider, store ready,
  // interstitial. So "false, true, false, true, false" is a shop without balances that closes at
  // purchase, has no slider, meets a ready store and has no interstitial waiting. With Start and
  // Success the plain shop then ends at once as bought, while the Orlun shop stays open and even
  // ignores a Close until a fly-in has finished.
  const std::vector<Case> cases = {
      {"a plain close", orlun, false, true, false, true, false, {Act::Close}, nothing},
      {"a bubble open closes the bubble only", orlun, false, true, false, true, false, {Act::BubbleOpen, Act::Close}, {"blocker"}},
      {"closing is off while a purchase runs", orlun, false, true, false, true, false, {Act::Start, Act::Close}, none},
      {"a cancelled purchase allows closing", orlun, false, true, false, true, false, {Act::Start, Act::Canceled, Act::Close}, nothing},
      {"a failed purchase allows closing", plain, false, true, false, true, false, {Act::Start, Act::Failed, Act::Close}, nothing},
      {"plain: a purchase without balances closes at once", plain, false, true, false, true, false, {Act::Start, Act::Success}, bought},
      {"plain: a refused receipt buys nothing and allows closing", plain, false, true, false, true, false,
       {Act::Start, Act::NotValid, Act::Close}, nothing},
      {"plain: with balances it waits for the fly-in", plain, true, true, false, true, false, {Act::Start, Act::Success}, none},
      {"plain: the magic fly-in that closes", plain, true, true, false, true, false, {Act::Start, Act::Success, Act::MagicFlown}, bought},
      {"plain: a magic fly-in that stays, then a close", plain, true, true, false, true, false,
       {Act::Start, Act::Success, Act::MagicFlownStay, Act::Close}, bought},
      {"plain: diamonds without a slider close", plain, true, true, false, true, false, {Act::Start, Act::Success, Act::DiamondsFlownStay}, bought},
      {"plain: diamonds with a slider stay", plain, true, true, true, true, false, {Act::Start, Act::Success, Act::DiamondsFlownStay}, none},
      {"plain: diamonds with a slider closing", plain, true, true, true, true, false, {Act::Start, Act::Success, Act::DiamondsFlown}, bought},
      {"orlun: it stays open after a purchase", orlun, false, true, false, true, false, {Act::Start, Act::Success, Act::Close}, none},
      {"orlun: without balances the magic fly-in closes it", orlun, false, true, false, true, false,
       {Act::Start, Act::Success, Act::MagicFlownStay}, bought},
      {"orlun: a refused receipt buys nothing and allows closing", orlun, false, true, false, true, false,
       {Act::Start, Act::NotValid, Act::MagicFlownStay, Act::Close}, nothing},
      {"orlun: with balances the fly-in allows closing", orlun, true, true, false, true, false,
       {Act::Start, Act::Success, Act::MagicFlown, Act::Close}, bought},
      {"orlun: close-at-purchase off, the same", orlun, false, false, false, true, false,
       {Act::Start, Act::Success, Act::MagicFlown, Act::Close}, bought},
      {"orlun: a fly-in without a purchase changes nothing", orlun, false, true, false, true, false, {Act::MagicFlown}, none},
      {"the store not ready", orlun, false, true, false, false, false, {Act::Close}, {"finished nothing bought loadFailed"}},
      {"an interstitial waits for its close", orlun, false, true, false, true, true, {Act::Close}, none},
      {"an interstitial closed", orlun, false, true, false, true, true, {Act::Close, Act::XPromoClosed}, nothing},
      {"after a purchase no interstitial", plain, true, true, false, true, true, {Act::Start, Act::Success, Act::MagicFlownStay, Act::Close}, bought},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Also drops what the forced close at the end of the previous row announced.
    heard.clear();
    // Set before Open, so the shop meets this store state while it comes in.
    shops.storeReady = c.storeReady;
    // Both zone lists live in a singleton. Without this, a zone shown in an earlier row would
    // still be there when the list is compared below.
    QFCrossPromo::GetInstance().shownInterstitialZones.clear();
    QFCrossPromo::GetInstance().readyInterstitialZones.clear();
    if (c.interstitial) QFCrossPromo::GetInstance().readyInterstitialZones = {ShopModal::kInterstitialZone};
    ShopModal* shop = Open(c.type);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->GetShopModel()->GetShopType(), c.type);
    // The common starting point of the rows: a freshly opened shop can close. A close refused
    // later is therefore the effect of the row's acts.
    EXPECT_TRUE(shop->CanClose());
    shop->hasBalance = c.hasBalance;
    shop->closeAtPurchase = c.closeAtPurchase;
    shop->hasConversionSlider = c.hasSlider;
    // One package serves the start, the end and the forced cancel below, so the events of a row
    // agree on what is being bought. The catalog keeps ownership.
    CurrencyPackage* package = shops.catalog.packages[1];
    for (Act act : c.acts) {
      switch (act) {
        case Act::Close: Close(*shop); break;
        case Act::BubbleOpen: bus().Publish(ShopChannel::BalanceInfoBubbleOpened(true)); break;
        case Act::Start: bus().Publish(IAPChannel::PurchaseStart(package)); break;
        case Act::Success: bus().Publish(IAPChannel::PurchaseEnd(package, PurchaseResult::success)); break;
        case Act::Canceled: bus().Publish(IAPChannel::PurchaseEnd(package, PurchaseResult::canceled)); break;
        case Act::Failed: bus().Publish(IAPChannel::PurchaseEnd(package, PurchaseResult::failed)); break;
        case Act::NotValid: bus().Publish(IAPChannel::PurchaseEnd(package, PurchaseResult::notValid)); break;
        case Act::MagicFlown: bus().Publish(ShopChannel::CurrencyAnimationFinished<Currency::Magic>(true)); break;
        case Act::MagicFlownStay: bus().Publish(ShopChannel::CurrencyAnimationFinished<Currency::Magic>(false)); break;
        case Act::DiamondsFlown: bus().Publish(ShopChannel::CurrencyAnimationFinished<Currency::Diamonds>(true)); break;
        case Act::DiamondsFlownStay: bus().Publish(ShopChannel::CurrencyAnimationFinished<Currency::Diamonds>(false)); break;
        // The shop finishes on this event even though both arguments are null.
        case Act::XPromoClosed: bus().Publish(XPromoChannel::XPromoClosed(nullptr, nullptr)); break;
      }
    }
    EXPECT_EQ(heard, c.heard);
    // Silence alone could also mean that the close was ignored. This checks that the shop is quiet
    // because it put its interstitial up, and did so exactly once.
    if (c.interstitial && c.heard.empty()) {
      EXPECT_EQ(QFCrossPromo::GetInstance().shownInterstitialZones, std::vector<std::string>{ShopModal::kInterstitialZone});
    }
    // Whatever the case left open closes before the next one.
    bus().Publish(ShopChannel::BalanceInfoBubbleOpened(false));
    // With no zone ready, the forced close below cannot start another interstitial and wait on it.
    QFCrossPromo::GetInstance().readyInterstitialZones.clear();
    // A running purchase refuses a close, so it is cancelled first. After the row with Start and
    // Close, for example, the cancel ends the purchase and the second Close goes through.
    if (!shop->Finished()) {
      bus().Publish(IAPChannel::PurchaseEnd(package, PurchaseResult::canceled));
      Close(*shop);
    }
    // For a shop that was already waiting on its interstitial: only the interstitial's close ends
    // it.
    if (!shop->Finished()) bus().Publish(XPromoChannel::XPromoClosed(nullptr, nullptr));
    // Fatal on purpose: an unfinished shop would still be on the scene, and the next Open could
    // pick it up as its own.
    ASSERT_TRUE(shop->Finished());
    Step(40);
  }
}

// Bought is what the products grant: success and skippedFlow, never a refused receipt.
TEST_F(DefaultShopTest, EachPurchaseResultEndsTheShopAsBoughtOnlyWhenItGranted) {
  struct Case {
    PurchaseResult result;
    bool bought;
  };
  // The fly-in and the close are the same for the five results, so the result alone decides
  // between bought and not bought.
  const std::vector<Case> cases = {{PurchaseResult::success, true},  {PurchaseResult::canceled, false},
                                   {PurchaseResult::failed, false},  {PurchaseResult::notValid, false},
                                   {PurchaseResult::skippedFlow, true}};
  // Two shop types times five results make ten openings in one test; the trace names both, as in
  // "success orlun".
  for (const ShopType& type : {ShopType::defaultDiamondsShop(), ShopType::defaultShop()}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(ToString(c.result)) + (type == ShopType::defaultShop() ? " orlun" : " plain"));
      heard.clear();
      shops.storeReady = true;
      ShopModal* shop = Open(type);
      ASSERT_NE(shop, nullptr);
      // Keeps the plain shop open after a success. Without balances it would finish at the
      // purchase end, and the CanClose check below would have no open shop to ask.
      shop->hasBalance = true;
      CurrencyPackage* package = shops.catalog.packages[1];
      bus().Publish(IAPChannel::PurchaseStart(package));
      // Closing is blocked from the start event on, whatever the result turns out to be.
      EXPECT_FALSE(shop->CanClose());
      bus().Publish(IAPChannel::PurchaseEnd(package, c.result));
      // A fly-in that stays lets the bought shop close; an unbought one may close already.
      bus().Publish(ShopChannel::CurrencyAnimationFinished<Currency::Magic>(false));
      EXPECT_TRUE(shop->CanClose());
      Close(*shop);
      // Comparing the whole list also shows that the shop announces its end just once.
      EXPECT_EQ(heard, std::vector<std::string>{c.bought ? "finished bought" : "finished nothing bought"});
      ASSERT_TRUE(shop->Finished());
      Step(40);
    }
  }
}

// An early close is dropped, not kept for later: after another 40 frames nothing has been
// announced and the shop is still there, now ready to close.
TEST_F(DefaultShopTest, ACloseBeforeTheShopHasComeInDoesNothing) {
  ShopModal* shop = Open(ShopType::defaultShop(), 2);
  ASSERT_NE(shop, nullptr);
  EXPECT_FALSE(shop->CanClose());
  Close(*shop);
  Step(40);
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(shop->CanClose());
}

// The interstitial zone is ready, which makes the shop in the table test wait after a close. This
// shop ignores it and announces its end within the Close call, with no XPromoClosed needed.
TEST_F(DefaultShopTest, TheNarrowLossShopClosesWithoutAnInterstitial) {
  QFCrossPromo::GetInstance().readyInterstitialZones = {ShopModal::kInterstitialZone};
  // The shop base over the narrow-loss model.
  ShopModal* shop = Open(ShopType::defaultShop(), 40, ShopType::narrowLoss());
  ASSERT_NE(shop, nullptr);
  // The manager's answer, not the requested type, decides which model the shop gets.
  EXPECT_EQ(shop->GetShopModel()->GetShopType(), ShopType::narrowLoss());
  Close(*shop);
  EXPECT_EQ(heard, std::vector<std::string>{"finished nothing bought"});
  EXPECT_TRUE(QFCrossPromo::GetInstance().shownInterstitialZones.empty());
}

TEST_F(DefaultShopTest, TheOrlunShopListsItsPackagesInOrderAndTheCheapestIsShown) {
  // Takes 60 frames instead of the usual 40, so that the list has time to finish its cells;
  // CellsDone below confirms it.
  ShopModal* shop = Open(ShopType::defaultShop(), 60);
  ASSERT_NE(shop, nullptr);
  // The cast is itself a check: the default shop has to run on the Orlun view model.
  auto* list = dynamic_cast<RAVazuruzud::OrlunShopViewModel*>(shop->ViewModel());
  ASSERT_NE(list, nullptr);

  ASSERT_TRUE(list->CellsDone());
  std::vector<std::string> names;
  // Hidden cells are left out, so the expected names cover only what a player would see. A cell is
  // named after its prefab and its package, as in "ShopProductPrefab 1_magic_2".
  for (const auto& [package, cell] : list->AllPackages()) {
    ASSERT_NE(cell.Get(), nullptr);
    if (cell->ActiveSelf()) names.push_back(cell->Name());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"ShopProductPrefab 1_magic_2", "ShopProductPrefab 4_magic_5",
                                             "ShopProductPrefab 10_magic_10"}));
}

// The "?" opens a note over the list and a second tap closes it; the panel is as tall as the
// rows it shows, so three packages leave no empty space under them.
TEST_F(DefaultShopTest, TheHelpMarkOpensItsNoteAndThePanelFitsItsRows) {
  ShopModal* shop = Open(ShopType::defaultShop());
  ASSERT_NE(shop, nullptr);
  Step(10);
  platform::SceneObject* content = shop->GetSceneObject();
  auto* help = content->GetComponentInChildren<InfoBubbleClickHandler>();
  ASSERT_NE(help, nullptr) << "the shop shows its help mark";
  // The path goes through the slot the bubble is inserted into. The note is found while it is
  // still inactive, so null would mean a missing note, not a closed one.
  platform::SceneObject* note = content->Find("Frame/Panel/" + std::string(ShopModal::kBubbleSlot) + "/InfoBubble/Bubble");
  ASSERT_NE(note, nullptr);
  EXPECT_FALSE(note->ActiveInHierarchy()) << "closed until tapped";
  platform::PointerEventData tap;
  help->OnPointerClick(tap);
  Step(30);
  EXPECT_TRUE(note->ActiveInHierarchy());
  // Being active is not enough, since the note grows in: a scale near 1 shows that the opening has
  // run to its end.
  EXPECT_NEAR(note->GetTransform().LocalScale().x, 1.0f, 0.01f);
  const platform::Text* text = note->GetComponentInChildren<platform::Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_FALSE(text->GetText().empty()) << "the note says what magic does";
  // The frames stepped since the first tap matter: the bubble handlers take two taps in quick
  // succession as one.
  help->OnPointerClick(tap);
  Step(30);
  EXPECT_FALSE(note->ActiveInHierarchy()) << "a second tap closes it";

  const platform::Rect panel = platform::RectTransform::Of(content->Find("Frame/Panel"))->WorldRect();
  // Starts at the panel's top edge and drops to the bottom edge of the lowest row. If no row were
  // found it would stay at the top, and the row count below would fail as well.
  float lowest = panel.YMax();
  int rows = 0;
  for (CurrencyPackageVM* cell : content->GetComponentsInChildren<CurrencyPackageVM>()) {
    const platform::Rect r = platform::RectTransform::Of(cell->GetSceneObject())->WorldRect();
    EXPECT_GE(r.y, panel.y) << "a row below the panel";
    lowest = std::min(lowest, r.y);
    ++rows;
  }
  EXPECT_EQ(rows, 3);
  // Scales the tolerance with the panel, so the check holds at any screen size. A panel 430 wide
  // in world space gives a unit of 0.5, and the gap under the last row must then stay below 30.
  const float unit = panel.width / 860.0f;
  EXPECT_LT(lowest - panel.y, 60.0f * unit) << "empty space under the rows";
}

}  // namespace
}  // namespace Quenfold
