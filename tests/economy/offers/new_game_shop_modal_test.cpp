#include "economy/offers/new_game_shop_modal.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/board_fixture.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "economy/currencies_channel.h"
#include "economy/currency_package.h"
#include "economy/iap_channel.h"
#include "economy/packages/currency_assets.h"
#include "economy/shop/shop_model.h"
#include "economy/shop/shop_offer_nodes.h"
#include "economy/shop_channel.h"
#include "economy/store/splittest_packages.h"
#include "economy/gifts/welcome_gift_manager.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "navigation/navigation_fixture.h"
#include "orlun_view/menu_bar_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "round/board/aids/aids_fixture.h"
#include "round/game_channel.h"
#include "support/fake_ftue_storage.h"

namespace Quenfold::NewGameShopTest {
namespace {

using platform::SceneObject;
using Action = NewGameShopModal::ModalAction;
using Strings = std::vector<std::string>;

class GiftFlow : public FakeFtueStorage {
 public:
  // Only the welcome gift's key gets the chosen step; any other key reads as step 0.
  int GetStepFor(std::string_view key) const override { return key == WelcomeGiftManager::kProgressKey ? step : 0; }
  int step = 0;
};

// Lets a test decide whether the gift is valid, and ignores the notices that the gift was opened
// or its icon shown.
class FixedGift : public WelcomeGiftManager {
 public:
  bool IsValid() override { return valid; }
  void WelcomeGiftModalOpened(ShopChannel::WelcomeGiftModalOpened::Source) override {}
  void AlertIconShown() override {}
  bool valid = false;
};

// The store answers a sender's last request only, once its packages are loaded.
struct LateStore {
  void Load() {
    // The flag is set and the map moved out before any callback runs. A callback that asks again
    // is then answered at once and cannot change the map being walked.
    loaded = true;
    auto pending = std::move(callbacks);
    for (auto& [sender, callback] : pending) callback();
  }
  bool loaded = false;
  // Keyed by sender, so a second request from the same sender replaces its first, while requests
  // from different senders are all kept.
  std::map<const void*, std::function<void()>> callbacks;
};

// The defaults describe the plain case, so a test names only what differs: {.magic = 2} means two
// magic, a board with cards to play it on, a loaded store and no gift.
struct Offer {
  int magic = 0;
  bool magicBoard = true;  // face-down cards left for magic to play
  bool storeLoaded = true;
  bool giftValid = false;
  int giftStep = 0;
};

// The new-game shop over a running round of a dealt board, with the shipped magic catalog, a
// magic keeper and a store stand-in; what it announces, in order.
class NewGameShopModalTest : protected AidsTest::FreshProcessState, public Testing::NavigationTest {
 protected:
  NewGameShopModalTest() {
    modules.Add(&autoWinModule);
    modules.Add(&boardStateModule);
    boardStateModule.use_board_v2.OverwriteValue("true");
    CurrencyAssets::SetInstance(std::make_unique<CurrencyAssets>(std::vector<IProductProvider*>{&OrlunSplittestPackages::Instance()}));
    BuildNavigationScene();
    NewGameShopModal::Register(*bundle);
    flow->registrations = {{NewGameShopNode::kScreenName, &node}};
    manager = std::make_unique<Navigation::Manager>(flow);
    manager->Setup();
    IEventBus& bus = EventBus::Instance();
    // A loaded store answers during the publish, so the modal can have its package before it is
    // first looked at. Otherwise the callback waits in the store until Load.
    bus.AddListener<IAPChannel::PackagesStatus>(this, [this](IAPChannel::PackagesStatus& e) {
      if (store.loaded) {
        e.callback();
      } else {
        store.callbacks[e.sender] = e.callback;
      }
    });
    bus.AddListener<IAPChannel::PurchaseStart>(this, [this](IAPChannel::PurchaseStart& e) {
      heard.push_back("buy " + e.package->GetSku());
    });
    bus.AddListener<ShopChannel::ShopModalOpened>(this, [this](auto& e) {
      heard.push_back(std::string("opened") + (e.loadFailed ? " failed" : ""));
    });
    bus.AddListener<ShopChannel::ShopModalFinished>(this, [this](auto& e) {
      heard.push_back(std::string("finished ") + (e.userPurchased ? "bought" : "nothing"));
    });
    bus.AddListener<ShopChannel::WelcomeGiftAvailableInNewGameShop>(this, [this](auto&) { heard.push_back("gift offered"); });
    bus.AddListener<MenuBarChannel::OpenNewGameContextMenu>(this, [this](auto&) { heard.push_back("context menu"); });
    bus.AddListener<MenuBarChannel::CloseNewGameContextMenu>(this, [this](auto&) { heard.push_back("context menu closed"); });
    bus.AddListener<ShopChannel::UseCurrencyInShop<Currency::Magic>>(this, [this](auto&) { heard.push_back("use magic"); });
    // The give-up is only recorded; this listener does not stop the round. Tests that need the
    // round to end publish StopGame themselves.
    bus.AddListener<GameChannel::NewGameSinglePlayerPressed>(this, [this](auto&) { heard.push_back("give up"); });
  }
  void TearDown() override {
    manager.reset();
    NavigationTest::TearDown();
    // The board goes last, after the manager and the scene that showed the modal over it.
    board.reset();
  }
  ~NewGameShopModalTest() override {
    EventBus::Instance().RemoveAllListeners(this);
    CurrencyAssets::ResetInstance();
    OrlunSplittestPackages::ResetInstance();
  }

  // Sets up everything the modal reads and then opens it. It can be called again in one test,
  // replacing the keeper and the board, but the previous modal should be gone by then, since Modal
  // returns whichever one it finds under the root.
  NewGameShopModal* Open(const Offer& setup) {
    keeper = std::make_unique<TestMagicKeeper>(setup.magic);
    store.loaded = setup.storeLoaded;
    for (CurrencyPackage* package : CurrencyAssets::Instance().GetAllPackages()) package->displayPrice = "$0.99";
    player.isLocalPlayer = true;
    game.phase = RoundPhase::Started;
    board = AidsTest::BuildAidedBoard(4711, {}, *root, game, player);
    // With every tableau card face up there is nothing left for magic to turn, so magic in hand
    // counts as unusable.
    if (!setup.magicBoard) {
      for (const auto& pile : board->boardController->boardState->GetTableauPiles()) {
        for (const auto& card : pile->cards) card->face = BoardV2::Card::Face::Up;
      }
    }
    flowStorage.step = setup.giftStep;
    gift.valid = setup.giftValid;
    // Both providers are published as sticky events before the screen opens, so they can be found
    // by whoever asks later. They carry plain pointers to fixture members.
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<IFtueStorage>>(&flowStorage));
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<WelcomeGiftManager>>(&gift));
    EventBus::Instance().Publish(NavigationChannel::Open(
        std::make_shared<RAVazuruzud::QFNavigationChannel::NewGameShopScreen>(Navigation::ScreenType::Modal)));
    // Three frames are enough for the modal to exist, yet few enough that it is still in the
    // opening period in which close taps are dropped.
    Step(3);
    NewGameShopModal* modal = Modal();
    return modal;
  }
  NewGameShopModal* Modal() { return root->GetComponentInChildren<NewGameShopModal>(); }
  // A path that does not exist counts as not shown. An object that is itself active but sits under
  // an inactive parent also counts as not shown.
  static bool Shown(NewGameShopModal& modal, const char* path) {
    SceneObject* object = modal.GetSceneObject()->Find(path);
    return object != nullptr && object->ActiveInHierarchy();
  }
  // Unlike Shown, this expects the path to exist and reads through it without a check.
  static platform::Button* ButtonAt(NewGameShopModal& modal, const char* path) {
    return modal.GetSceneObject()->Find(path)->GetComponent<platform::Button>();
  }
  static void Close(NewGameShopModal& modal) {
    Events::ModalChannel::AtModalTouchClose e(false);
    modal.AtModalClickClose(e);
  }

  BoardTest::TestModuleManager modules;
  AutoWinButtonQFModule autoWinModule;
  BoardStateQFModule boardStateModule;
  NewGameShopNode node;
  std::shared_ptr<Testing::TestFlow> flow = std::make_shared<Testing::TestFlow>();
  std::unique_ptr<Navigation::Manager> manager;
  std::unique_ptr<TestMagicKeeper> keeper;
  LateStore store;
  GiftFlow flowStorage;
  FixedGift gift;
  BoardTest::FakeGame game;
  Player player;
  std::unique_ptr<BoardV2::SolitaireBoardModel> board;
  Strings heard;
};

// Walks through the inputs that choose the layout. Usable magic comes first; without it the shop
// sells, and the gift joins in only when it is valid and at step 1. The fallback is separate from
// the layout: with magic that cannot be played, or a store not loaded, the action is still
// BuyMagic but the buy button gives way to the continue button.
TEST_F(NewGameShopModalTest, ItsLayoutFollowsTheMagicTheBoardTheStoreAndTheWelcomeGift) {
  struct Case {
    const char* name;
    Offer setup;
    Action layout;
    Strings heard;
    bool fallback;
    const char* sku;  // the package on the buy button, or none
  };
  const Case cases[] = {
      {"magic to use", {.magic = 2}, Action::UseMagic, {"context menu"}, false, nullptr},
      {"magic but nothing to play it on", {.magic = 2, .magicBoard = false}, Action::BuyMagic, {"opened"}, true, nullptr},
      {"no magic", {.magic = 0}, Action::BuyMagic, {"opened"}, false, "1_magic_1"},
      {"no magic, the gift at step 1", {.magic = 0, .giftValid = true, .giftStep = 1}, Action::ClaimWelcomeGift,
       {"gift offered", "opened"}, false, "1_magic_1"},
      {"no magic, the gift at step 2", {.magic = 0, .giftValid = true, .giftStep = 2}, Action::BuyMagic, {"opened"}, false,
       "1_magic_1"},
      {"no magic, the store not loaded", {.magic = 0, .storeLoaded = false}, Action::BuyMagic, {"opened failed"}, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    heard.clear();
    NewGameShopModal* modal = Open(c.setup);
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modal->GetModalAction(), c.layout);
    EXPECT_EQ(heard, c.heard);
    EXPECT_EQ(modal->FallbackListShown(), c.fallback);
    EXPECT_EQ(Shown(*modal, "Body/UseMagicButtonContainer"), c.layout == Action::UseMagic);
    EXPECT_EQ(Shown(*modal, "Body/ContinueButtonContainer"), c.fallback);
    // For "no magic" this is true, as there is no fallback and the layout is BuyMagic. For the
    // store not loaded the layout is the same, but the fallback hides the button.
    EXPECT_EQ(Shown(*modal, "Body/BuyMagicButtonContainer"), !c.fallback && c.layout != Action::UseMagic);
    EXPECT_EQ(Shown(*modal, "Body/WelcomeGiftButtonContainer"), c.layout == Action::ClaimWelcomeGift);
    EXPECT_EQ(Shown(*modal, "Body/MainTextGiveUp"), c.fallback);
    const bool welcome = c.layout == Action::ClaimWelcomeGift;
    // While the gift is offered, quitting and buying are both disabled, though the buy button
    // stays visible with its price; this leaves the gift as the way on.
    EXPECT_EQ(modal->quitButton.Get()->IsInteractable(), !welcome);
    EXPECT_EQ(platform::RectTransform::Of(modal->background.Get())->SizeDelta().y,
              static_cast<float>(welcome ? modal->backgroundSizeLarge : modal->backgroundSizeSmall));
    if (c.sku != nullptr) {
      ASSERT_NE(modal->OfferedPackage(), nullptr);
      EXPECT_EQ(modal->OfferedPackage()->GetSku(), c.sku);
      EXPECT_EQ(modal->magicButtonText.Get()->GetText(), "$0.99");
      // Position 0 with a search start of 0 makes this a prefix test: "1 " must open the text, so
      // an amount such as "11" would fail.
      EXPECT_EQ(modal->magicTextAmount.Get()->GetText().rfind("1 ", 0), 0u);
      EXPECT_EQ(ButtonAt(*modal, "Body/BuyMagicButtonContainer/BuyMagicButton")->IsInteractable(), !welcome);
    }
    // Gone before the next case: the round stops under it.
    EventBus::Instance().Publish(GameChannel::StopGame{});
    Step(30);
    EXPECT_EQ(Modal(), nullptr);
    // Open builds a new board for the next case, so the old one is dropped only once the modal
    // over it is gone.
    board.reset();
  }
}

TEST_F(NewGameShopModalTest, AStoreThatLoadsLateStillShowsItsPackageAndTheFallbackShowsOnce) {
  NewGameShopModal* modal = Open({.magic = 0, .storeLoaded = false});
  ASSERT_NE(modal, nullptr);
  EXPECT_TRUE(modal->FallbackListShown());
  // Answers the waiting request. No frame is stepped before the checks, so the modal must swap the
  // fallback for the package inside the callback.
  store.Load();
  EXPECT_FALSE(modal->FallbackListShown());
  ASSERT_NE(modal->OfferedPackage(), nullptr);
  EXPECT_TRUE(Shown(*modal, "Body/BuyMagicButtonContainer"));
  EXPECT_FALSE(Shown(*modal, "Body/ContinueButtonContainer"));
}

TEST_F(NewGameShopModalTest, CloseTapsOfTheFirstHalfSecondAreDroppedAndAQuitGivesUpEvenWithMagic) {
  NewGameShopModal* modal = Open({.magic = 0});
  ASSERT_NE(modal, nullptr);
  Close(*modal);
  // At 60 frames a second, the tap came 3 frames after opening, about 0.05 s, well inside the half
  // second. The 30 frames that follow bring the total to 38, about 0.63 s, so the next tap counts.
  Step(5);
  ASSERT_EQ(Modal(), modal);
  Step(30);
  heard.clear();
  Close(*modal);
  Step(30);
  EXPECT_EQ(Modal(), nullptr);
  EXPECT_EQ(heard, Strings{"finished nothing"});
  board.reset();

  modal = Open({.magic = 2});
  ASSERT_NE(modal, nullptr);
  Step(40);
  heard.clear();
  // Quit must give up the round even though usable magic is in hand. Both announcements are
  // expected before any frame passes, with the context menu closed first.
  modal->Quit();
  EXPECT_EQ(heard, (Strings{"context menu closed", "give up"}));
  EXPECT_EQ(modal->GetModalAction(), Action::GiveUp);
}

TEST_F(NewGameShopModalTest, UseClosesItAndThenPlaysTheMagic) {
  NewGameShopModal* modal = Open({.magic = 2});
  ASSERT_NE(modal, nullptr);
  Step(40);
  heard.clear();
  modal->UseMagic();
  // Straight after the call only the context menu has closed. "use magic" must wait until the
  // modal is closing, so that the magic is not played underneath it.
  EXPECT_EQ(heard, Strings{"context menu closed"});
  Step(30);
  EXPECT_EQ(Modal(), nullptr);
  EXPECT_EQ(heard, (Strings{"context menu closed", "use magic"}));
}

TEST_F(NewGameShopModalTest, APurchaseSwitchesToTheUseLayoutAndAFailedOneLetsItClose) {
  NewGameShopModal* modal = Open({.magic = 0});
  ASSERT_NE(modal, nullptr);
  Step(40);
  CurrencyPackage* package = modal->OfferedPackage();
  ASSERT_NE(package, nullptr);
  heard.clear();
  modal->BuyMagic();
  // The second tap must not start a second purchase; only one "buy" is heard.
  modal->BuyMagic();
  EXPECT_EQ(heard, Strings{"buy 1_magic_1"});
  // The store cannot start it: the offer becomes usable again.
  EventBus::Instance().Publish(IAPChannel::PurchaseEnd(package, PurchaseResult::failed));
  Close(*modal);
  EXPECT_EQ(Modal(), modal) << "closed while the purchase ran";
  Step(40);
  EXPECT_TRUE(modal->CanClose());

  // A purchase the server refused is not bought either: the offer becomes usable again.
  heard.clear();
  modal->BuyMagic();
  EventBus::Instance().Publish(IAPChannel::PurchaseEnd(package, PurchaseResult::notValid));
  Step(40);
  EXPECT_TRUE(modal->CanClose());
  // A refused purchase leaves only the "buy" entry: the shop does not announce that it finished,
  // because the offer stays open for another try.
  EXPECT_EQ(heard, (Strings{"buy 1_magic_1"}));

  // A bought one: the magic arrives and the use layout shows.
  heard.clear();
  modal->BuyMagic();
  EventBus::Instance().Publish(IAPChannel::PurchaseEnd(package, PurchaseResult::success));
  // Success alone does not bring the magic; the new quantity arrives as its own event, here a
  // total of 1. No frame runs before the checks, so the finish and the change of layout must both
  // happen within these two publishes.
  EventBus::Instance().Publish(CurrenciesChannel::UpdateCurrencyQuantity<Currency::Magic>(1, CurrencyUpdateSource::Purchase));
  EXPECT_EQ(heard, (Strings{"buy 1_magic_1", "finished bought", "context menu"}));
  EXPECT_EQ(modal->GetModalAction(), Action::UseMagic);
  // A quit at once still ends the round, and the stopping round closes the modal.
  modal->Quit();
  EventBus::Instance().Publish(GameChannel::StopGame{});
  Step(30);
  EXPECT_EQ(Modal(), nullptr);
}

}  // namespace
}  // namespace Quenfold::NewGameShopTest
