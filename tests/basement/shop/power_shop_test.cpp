/*
 * Opens the power shop through the real navigation queue and checks its price, its buttons, its
 * purchases and the second offer that can follow a give-up. The test store answers readiness
 * requests and ends purchases when told, while the modal grants nothing until the package is
 * consumed. What the shop announces on the bus is collected as short strings in heard, so a test
 * can compare the whole sequence of events in order. Each test first sets floor, power and tiers
 * in the storage and then opens the shop, since these decide which offer and which buttons appear.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "basement/basement_channel.h"
#include "basement/basement_qf_module.h"
#include "basement/board/basement_inventory_battery_maker.h"
#include "basement/board/basement_inventory_templates.h"
#include "basement/iap/power_packages.h"
#include "basement/power/power_shop_model.h"
#include "basement/shop/power_shop_modal.h"
#include "basement/shop/power_shop_nodes.h"
#include "basement/storage/basement_player_storage.h"
#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "core/storage/key_value_settings.h"
#include "core/storage/qf_player_prefs.h"
#include "economy/iap_channel.h"
#include "economy/packages/currency_assets.h"
#include "economy/shop_channel.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/basement_navigation_channel.h"
#include "navigation/flows/flow_queue.h"
#include "navigation/navigation_fixture.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/localization/language.h"
#include "support/test_game.h"
#include "board/model/solitaire_board_model.h"
#include "round/round_phase.h"

namespace Quenfold {
namespace {

using Testing::NavigationTest;
using Item = BasementInventoryItem;
using Orlun::Basement::IAP::DefaultPowerPackages;

// Replaces the activity check with a plain field, so a test can switch the run on or off without
// touching floor or power.
class RunningBasement : public BasementPlayerStorage {
 public:
  explicit RunningBasement(BasementQFModule* module) : BasementPlayerStorage(module) {}
  bool IsActive() const override { return active; }
  bool active = true;
};

// The second offer's node, which a test may force open whatever the run says.
class SecondNode : public SecondPowerShopNode {
 public:
  // When forced, the real check is not even called; otherwise the node behaves exactly like its
  // base.
  bool IsValid(const std::any& args) override { return forceValid || SecondPowerShopNode::IsValid(args); }
  bool forceValid = false;
};

// The store as the game's store layer answers: readiness at once or when told, and each purchase
// ended by the test with the result it scripts, the package consumed unless cancelled or failed.
class ScriptedStore {
 public:
  ScriptedStore() {
    IEventBus& bus = EventBus::Instance();
    // A ready store answers inside the request itself. Otherwise the callback is kept, at most one
    // for each sender: a second request from the same sender overwrites the first, so that sender
    // is answered once.
    bus.AddListener<IAPChannel::PackagesStatus>(this, [this](IAPChannel::PackagesStatus& e) {
      if (ready) {
        if (e.callback) e.callback();
        return;
      }
      for (auto& [sender, callback] : waiting) {
        if (sender == e.sender) {
          callback = e.callback;
          return;
        }
      }
      waiting.emplace_back(e.sender, e.callback);
    });
    bus.AddListener<IAPChannel::PurchaseStart>(this, [this](IAPChannel::PurchaseStart& e) { started.push_back(e.package); });
  }
  // The listeners capture this, so they must be gone before the object is. The cast gives the same
  // key they were added under.
  ~ScriptedStore() { EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this)); }

  void BecomeReady() {
    // Set before the callbacks run, so one that asks again is answered at once instead of growing
    // the list while the loop walks it.
    ready = true;
    for (auto& [sender, callback] : waiting) {
      if (callback) callback();
    }
    waiting.clear();
  }
  void End(PurchaseResult result) {
    // Ends the latest purchase. A purchase must have started, since back() on an empty vector is
    // undefined.
    CurrencyPackage* package = started.back();
    // Consuming comes before the announcement, so listeners of PurchaseEnd find the power already
    // refilled. A notValid result gets here too, and PurchaseResults expects no power from it.
    if (result != PurchaseResult::canceled && result != PurchaseResult::failed) package->Consume(result);
    EventBus::Instance().Publish(IAPChannel::PurchaseEnd(package, result));
  }

  bool ready = true;
  std::vector<std::pair<const void*, IAPChannel::PackagesStatus::ReadyCallback>> waiting;
  // Packages in the order their purchases started, held as plain pointers that this class does not
  // own.
  std::vector<CurrencyPackage*> started;
};

// The refill shop over an active run at floor 1 with no power left, its packages from the power
// catalogue, the English texts loaded and what it announces recorded.
class PowerShopTest : public NavigationTest {
 protected:
  // The order matters: the storage is installed before the packages are reset and read, the
  // packages have prices before CurrencyAssets is built over them, and the flow is filled before
  // the manager is created from it. The store listens before a test can open the shop.
  PowerShopTest() {
    QFPlayerPrefs::ResetForTests();
    KeyValueSettings::ResetForTests();
    platform::Application::SetSystemLanguageForTests("EN");
    Language::Create<Language>();
    BasementQFModule::runSpeed = [] { return BasementEventType::Regular; };
    BasementPlayerStorage::SetInstance(&storage);
    storage.SetEventType(BasementEventType::Regular);
    storage.SetRound(1);
    storage.SetHealthPoints(0);
    DefaultPowerPackages::ResetInstance();
    // The store layer gives the packages their prices.
    for (CurrencyPackage* package : DefaultPowerPackages::Instance().GetAllPackages()) package->displayPrice = "$" + std::to_string(static_cast<int>(package->priceSku) - 1) + ".99";
    CurrencyAssets::SetInstance(std::make_unique<CurrencyAssets>(std::vector<IProductProvider*>{&DefaultPowerPackages::Instance()}));
    BuildNavigationScene();
    PowerShopModal::Register(*bundle);
    BasementInventoryTemplates::Register(*bundle);
    // The meta-screen has no node of its own. It stands for a queue of two screens, the first shop
    // and then the second offer, which comes up after the first is left and only if its node is
    // valid.
    flow->registrations = {{"PowerShopMetaScreen", nullptr}, {PowerShopNode::kScreenName, &first}, {SecondPowerShopNode::kScreenName, &second}};
    flow->screens[Navigation::ScreenName<BasementNavigationChannel::PowerShopMetaScreen>()] = {
        Navigation::QueueItem<BasementNavigationChannel::PowerShopScreen>(), Navigation::QueueItem<BasementNavigationChannel::SecondPowerShopScreen>()};
    manager = std::make_unique<Navigation::Manager>(flow);
    manager->Setup();
    store = std::make_unique<ScriptedStore>();
    IEventBus& bus = bus_();
    bus.AddListener<ShopChannel::ShopModalOpened>(this, [this](ShopChannel::ShopModalOpened& e) {
      // A shop that opens before its price is there is recorded as "opened load failed", which the
      // tests use to tell the two openings apart.
      heard.push_back(std::string("opened") + (e.loadFailed ? " load failed" : ""));
    });
    bus.AddListener<ShopChannel::ShopModalFinished>(this, [this](ShopChannel::ShopModalFinished& e) {
      const auto* power = dynamic_cast<const PowerShopModel*>(e.shopModel.get());
      // Builds one string from the result and the model's flags, for example "finished not bought
      // second" for a give-up in the second offer. A model of another type adds neither suffix.
      heard.push_back(std::string("finished ") + (e.userPurchased ? "bought" : "not bought") +
                      (power != nullptr && power->isSecondModal ? " second" : "") +
                      (power != nullptr && power->openedManually ? " manual" : ""));
    });
    bus.AddListener<BasementChannel::UpdatePowerVisually>(this, [this](auto&) { heard.push_back("power shown"); });
  }
  void TearDown() override {
    manager.reset();
    NavigationTest::TearDown();
  }
  // The global instance points at the storage member, so it is withdrawn here, before the members
  // are destroyed. The speed hook and the saved settings are cleared so that they do not leak into
  // the next test.
  ~PowerShopTest() override {
    store.reset();
    bus_().RemoveAllListeners(static_cast<const void*>(this));
    CurrencyAssets::ResetInstance();
    DefaultPowerPackages::ResetInstance();
    BasementPlayerStorage::SetInstance(nullptr);
    BasementQFModule::runSpeed = nullptr;
    Language::ResetForTests();
    QFPlayerPrefs::ResetForTests();
    KeyValueSettings::ResetForTests();
  }
  static IEventBus& bus_() { return EventBus::Instance(); }

  // Opens the meta-screen as the power manager and the battery do and lets the shop come in.
  PowerShopModal* Open() {
    bus_().Publish(NavigationChannel::Open(std::make_shared<BasementNavigationChannel::PowerShopMetaScreen>()));
    // Gives the modal time to come in; the result is null if no shop appeared.
    Step(90);
    return Shown();
  }
  // Searches the scene anew on each call, so null means that the shop has left, and after a
  // give-up the result may be the second offer rather than the first.
  PowerShopModal* Shown() { return root->GetComponentInChildren<PowerShopModal>(); }
  // A hidden label reads as empty, whatever text it holds, so an empty string means the player
  // sees no price.
  static std::string Price(PowerShopModal& modal) {
    return modal.buyButtonText->GetSceneObject()->ActiveSelf() ? modal.buyButtonText->GetText() : "";
  }
  static bool BuyUsable(PowerShopModal& modal) { return modal.buyButton->Interactable(); }
  static bool GiveUpUsable(PowerShopModal& modal) { return modal.giveUpButton->Interactable(); }
  static bool GiveUpShown(PowerShopModal& modal) { return modal.giveUpButton->GetSceneObject()->ActiveSelf(); }
  static bool CloseShown(PowerShopModal& modal) {
    auto* view = modal.GetSceneObject()->GetComponentInParent<Modals::ModalViewModel>();
    // The handle is tested before it is followed, so a modal without a close button counts as one
    // that does not show it.
    return view != nullptr && view->myCloseButton.Get() != nullptr && view->myCloseButton->ActiveSelf();
  }
  static void TouchClose(PowerShopModal& modal) {
    // Goes straight to the handler, even if the button is hidden, so the modal itself has to
    // decide whether closing is allowed.
    Events::ModalChannel::AtModalTouchClose e(false);
    modal.AtModalClickClose(e);
  }

  // Declaration order is part of the setup. The storage takes the module's address, and the flow
  // is given the addresses of both nodes, so module and nodes come first and are destroyed last.
  BasementQFModule module;
  RunningBasement storage{&module};
  PowerShopNode first;
  SecondNode second;
  std::shared_ptr<Testing::TestFlow> flow = std::make_shared<Testing::TestFlow>();
  std::unique_ptr<Navigation::Manager> manager;
  std::unique_ptr<ScriptedStore> store;
  std::vector<std::string> heard;
};

TEST_F(PowerShopTest, AtZeroPowerTheOfferShowsItsPriceAndGiveUpWithoutAClose) {
  PowerShopModal* modal = Open();
  ASSERT_NE(modal, nullptr);
  EXPECT_FALSE(modal->GetIsSecondModal());
  EXPECT_EQ(modal->refillText->GetText(), "Refill your power to the maximum and keep playing!");
  EXPECT_EQ(Price(*modal), "$1.99");
  EXPECT_FALSE(modal->buyButtonLoader->ActiveSelf());
  EXPECT_TRUE(BuyUsable(*modal));
  EXPECT_TRUE(GiveUpShown(*modal));
  EXPECT_TRUE(GiveUpUsable(*modal));
  EXPECT_FALSE(CloseShown(*modal));
  EXPECT_EQ(modal->GetPrice(), 2);
  // The three item pictures belong to the second offer, so the first one keeps them hidden.
  for (const auto* picture : {&modal->lampContainer, &modal->chargerContainer, &modal->batteryContainer}) {
    EXPECT_FALSE(picture->Get()->ActiveSelf());
  }
  // Outside a round there is no battery to fly in: the shop shows without it.
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, PowerShopModal::kNoBatteryError));
  EXPECT_EQ(modal->GetBatteryClone(), nullptr);
  // No close at zero power: only a purchase or a give-up leaves.
  TouchClose(*modal);
  Step(60);
  EXPECT_EQ(Shown(), modal);
  // The refused close must leave no trace: a finish event here would tell listeners that the shop
  // had ended while it is still up.
  EXPECT_EQ(heard, std::vector<std::string>{"opened"});
}

TEST_F(PowerShopTest, TheBuyButtonWaitsForThePriceWhicheverReadinessAnswerComes) {
  store->ready = false;
  PowerShopModal* modal = Open();
  ASSERT_NE(modal, nullptr);
  EXPECT_EQ(Price(*modal), "");
  EXPECT_TRUE(modal->buyButtonLoader->ActiveSelf());
  EXPECT_FALSE(BuyUsable(*modal));
  EXPECT_TRUE(GiveUpUsable(*modal)) << "giving up needs no price";
  // Calling Buy directly gets round the disabled button, so this checks that the method refuses by
  // itself while no price is known.
  modal->Buy();
  EXPECT_TRUE(store->started.empty());
  // The shop's second request replaced its first: that one answer makes the price show.
  ASSERT_EQ(store->waiting.size(), 1u);
  store->BecomeReady();
  Step(70);
  EXPECT_EQ(Price(*modal), "$1.99");
  EXPECT_TRUE(BuyUsable(*modal));
  // The opening was announced before the price came, and the late answer neither corrects that
  // event nor adds another.
  EXPECT_EQ(heard, std::vector<std::string>{"opened load failed"});
}

// Only a purchase that granted its refill closes the shop as bought; a refused receipt is a failure.
TEST_F(PowerShopTest, PurchaseResults) {
  struct Case {
    PurchaseResult result;
    bool bought;
  };
  const Case cases[] = {
      {PurchaseResult::success, true},   {PurchaseResult::skippedFlow, true}, {PurchaseResult::notValid, false},
      {PurchaseResult::canceled, false}, {PurchaseResult::failed, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.result));
    // The cases share one fixture, so events, purchases, the last package value and power are
    // cleared before each; otherwise a bought case would leave full power for the next.
    heard.clear();
    store->started.clear();
    storage.SetLastPurchasedPowerPackageValue(0);
    storage.SetHealthPoints(0);
    storage.SetRound(2);  // the lamp is open: no second offer follows
    PowerShopModal* modal = Open();
    ASSERT_NE(modal, nullptr);
    modal->Buy();
    ASSERT_EQ(store->started.size(), 1u);
    EXPECT_EQ(store->started[0]->GetSku(), "refill_power_2");
    EXPECT_TRUE(modal->PurchaseRunning());
    EXPECT_FALSE(BuyUsable(*modal));
    EXPECT_FALSE(GiveUpUsable(*modal));
    // Both calls skip the disabled buttons. The purchase count shows that the second Buy did
    // nothing, and the event list further down shows the same for GiveUp.
    modal->Buy();
    modal->GiveUp();
    EXPECT_EQ(store->started.size(), 1u) << "nothing more while the purchase runs";
    store->End(c.result);
    // Checked before any step: the purchase is over as soon as its end is published, not after the
    // closing animation.
    EXPECT_FALSE(modal->PurchaseRunning());
    Step(90);
    EXPECT_EQ(storage.GetHealthPoints(), c.bought ? storage.GetMaxHealthPoints() : 0);
    EXPECT_EQ(storage.GetLastPurchasedPowerPackageValue(), c.bought ? 2 : 0);
    if (c.bought) {
      EXPECT_EQ(Shown(), nullptr);
      // The refill is shown before the shop reports its end, so whoever hears the finish already
      // has the new power on screen.
      EXPECT_EQ(heard, (std::vector<std::string>{"opened", "power shown", "finished bought"}));
      // Outside a running round the board hears nothing.
      EXPECT_TRUE(logs.Contains(PowerShopModal::kNotRunningError));
      continue;
    }
    // After a refused or cancelled purchase the same modal stays up with its buttons usable again,
    // so the player can retry or give up.
    ASSERT_EQ(Shown(), modal);
    EXPECT_TRUE(BuyUsable(*modal));
    EXPECT_TRUE(GiveUpUsable(*modal));
    EXPECT_EQ(heard, std::vector<std::string>{"opened"});
    // Leaves the shop by hand, because the next case opens its own and must not find this one.
    modal->GiveUp();
    Step(90);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"opened", "finished not bought"}));
  }
  // Keeps the power check above meaningful: with a maximum of 0, a purchase that granted nothing
  // would pass as well.
  ASSERT_GT(storage.GetMaxHealthPoints(), 0);
}

TEST_F(PowerShopTest, ARefillBoughtDuringTheRoundGoesToTheUserBoard) {
  struct Case {
    const char* name;
    RoundPhase phase;
    bool withBoard;
    bool reachesBoard;
  };
  const Case cases[] = {
      {"round started", RoundPhase::Started, true, true},
      {"round paused for the shop", RoundPhase::StartedPaused, true, true},
      {"round dealt, not started", RoundPhase::Dealt, true, false},
      {"no board", RoundPhase::Started, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The logged error is what tells the cases apart, so one left from an earlier case would spoil
    // the cases that expect none.
    logs.Clear();
    storage.SetLastPurchasedPowerPackageValue(0);
    storage.SetHealthPoints(0);
    storage.SetRound(2);
    platform::SceneObject* holder = platform::SceneObject::Create("Game");
    auto* game = holder->AddComponent<TestGame>(c.phase);
    auto board = BoardV2::SolitaireBoardModel::Create(BoardV2::SolitaireBoardModel::AnimatorType::Teleport);
    // Without this call the game is in the right phase but has no board, which must end in the
    // same error as a round not yet started.
    if (c.withBoard) game->SetUserBoard(board.get());
    PowerShopModal* modal = Open();
    ASSERT_NE(modal, nullptr);
    modal->Buy();
    store->End(PurchaseResult::success);
    Step(90);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(logs.Contains(platform::LogLevel::Error, PowerShopModal::kNotRunningError), !c.reachesBoard);
    // The board is local to this pass, so the game lets go of it before it is destroyed.
    game->SetUserBoard(nullptr);
    platform::SceneObject::Destroy(holder);
    Step();
  }
}

TEST_F(PowerShopTest, OpenedWithPowerLeftItIsAPlainShopThatCloses) {
  // Any power left changes the shop's role: the close button replaces the give-up, and the finish
  // event is marked as opened manually.
  storage.SetHealthPoints(5);
  PowerShopModal* modal = Open();
  ASSERT_NE(modal, nullptr);
  EXPECT_FALSE(GiveUpShown(*modal));
  EXPECT_TRUE(CloseShown(*modal));
  TouchClose(*modal);
  Step(90);
  EXPECT_EQ(Shown(), nullptr);
  // Power left: the second offer's node declines.
  EXPECT_EQ(heard, (std::vector<std::string>{"opened", "finished not bought manual"}));
}

TEST_F(PowerShopTest, AGiveUpWithSomethingCloseShowsTheSecondOfferWhoseGiveUpEnds) {
  // Floor 4, the lamp out of reach and the charger upgradable.
  storage.SetRound(4);
  // With the lamp at tier 2 the second offer's node accepts, so the give-up leads on instead of
  // ending the queue.
  storage.SetMaxHealthPointsTier(2);
  PowerShopModal* modal = Open();
  ASSERT_NE(modal, nullptr);
  modal->GiveUp();
  Step(90);
  PowerShopModal* secondOffer = Shown();
  ASSERT_NE(secondOffer, nullptr);
  EXPECT_TRUE(secondOffer->GetIsSecondModal());
  EXPECT_TRUE(GiveUpShown(*secondOffer));
  EXPECT_EQ(secondOffer->refillText->GetText(), "So close!\nSolve this round to upgrade this item!");
  EXPECT_TRUE(secondOffer->chargerContainer->ActiveSelf());
  EXPECT_FALSE(secondOffer->lampContainer->ActiveSelf());
  EXPECT_FALSE(secondOffer->batteryContainer->ActiveSelf());
  EXPECT_EQ(Price(*secondOffer), "$1.99");
  // A fresh battery beside the item, filling up.
  auto* battery = secondOffer->GetSceneObject()->GetComponentInChildren<BasementInventoryBatteryMaker>();
  ASSERT_NE(battery, nullptr);
  ASSERT_NE(battery->batteryText.Get(), nullptr);
  // The battery fills over time, so only a change of its text is checked, not a value that would
  // depend on the step count.
  const std::string before = battery->batteryText->GetText();
  Step(120);
  EXPECT_NE(battery->batteryText->GetText(), before);
  secondOffer->GiveUp();
  Step(90);
  EXPECT_EQ(Shown(), nullptr);
  // Each offer reports its own opening and finish, and the first is finished before the second
  // opens.
  EXPECT_EQ(heard, (std::vector<std::string>{"opened", "finished not bought", "opened", "finished not bought second"}));
}

TEST_F(PowerShopTest, TheSecondOfferPointsAtTheNextUpgrade) {
  struct Case {
    const char* name;
    int floor, lampTier, chargerTier, batteryTier;
    // The expected key followed by its arguments in braces: "REFILL_POWER_REACH_FLOOR{number=-2}"
    // is that key with number set to -2, which is how floor 2 is written.
    std::string text;
    Item item;
  };
  const Case cases[] = {
      {"floor 4, charger open", 4, 2, 0, 0, "REFILL_POWER_SOLVE_PUZZLE", Item::Charger},
      {"floor 8, battery open", 8, 4, 2, 0, "REFILL_POWER_SOLVE_PUZZLE", Item::Battery},
      {"floor 1, lamp next", 1, 0, 0, 0, "REFILL_POWER_REACH_FLOOR{number=-2}", Item::Lamp},
      {"floor 10, charger on floor 12", 10, 5, 3, 2, "REFILL_POWER_REACH_FLOOR{number=-12}", Item::Charger},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    storage.SetRound(c.floor);
    storage.SetMaxHealthPointsTier(c.lampTier);
    storage.SetHealthPointRegenerationTier(c.chargerTier);
    storage.SetHealthPointsFromItemTier(c.batteryTier);
    // The hint is computed from the stored floor and tiers alone, so no shop has to be opened.
    const PowerShopModal::UpgradeHint hint = PowerShopModal::SecondOfferHint(false);
    std::string recipe;
    for (const auto& part : hint.text.Parts()) {
      const auto* keyed = dynamic_cast<const LocalizedString::AtomicLocalizedString*>(part.get());
      ASSERT_NE(keyed, nullptr);
      // Compares keys and arguments instead of translated text, so a change of wording does not
      // break the cases. A part without arguments adds just its key.
      recipe += keyed->key;
      if (keyed->dict) {
        for (const auto& [name, value] : *keyed->dict) recipe += "{" + name + "=" + value + "}";
      }
    }
    EXPECT_EQ(recipe, c.text);
    EXPECT_EQ(hint.item, c.item);
  }
  // A generator part found this round spoils floor 4's hint, and the charger is open now.
  storage.SetRound(4);
  storage.SetMaxHealthPointsTier(2);
  // Floor, lamp and charger now match the first case, which gave a hint when passed false. The
  // battery tier is still 2 from the last case.
  storage.SetHealthPointRegenerationTier(0);
  EXPECT_THROW(PowerShopModal::SecondOfferHint(true), InvalidOperationException);
}

// A second offer that finds an upgrade open (the run changed under it) logs and still sells.
TEST_F(PowerShopTest, ASecondOfferWithAnUpgradeOpenLogsTheErrorAndStillSells) {
  // Needed because the node would decline by itself here: with the lamp open on floor 2 it is not
  // valid.
  second.forceValid = true;
  storage.SetRound(2);  // the lamp is open
  PowerShopModal* modal = Open();
  ASSERT_NE(modal, nullptr);
  modal->GiveUp();
  Step(90);
  PowerShopModal* secondOffer = Shown();
  ASSERT_NE(secondOffer, nullptr);
  EXPECT_TRUE(secondOffer->GetIsSecondModal());
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, PowerShopModal::kValidUpgradeError));
  EXPECT_EQ(Price(*secondOffer), "$1.99");
  EXPECT_TRUE(BuyUsable(*secondOffer));
  // The error does not trap the player; giving up still closes the offer.
  secondOffer->GiveUp();
  Step(90);
  EXPECT_EQ(Shown(), nullptr);
}

TEST_F(PowerShopTest, TheSecondNodeIsValidOnlyInARunOutOfPowerWithSomethingClose) {
  struct Case {
    const char* name;
    bool active;
    int power;
    int floor;
    bool valid;
  };
  const Case cases[] = {
      {"nothing open on floor 1", true, 0, 1, true},
      {"power left", true, 1, 1, false},
      {"no run", false, 0, 1, false},
      {"the lamp open on floor 2", true, 0, 2, false},
  };
  for (const Case& c : cases) {
    // The run is active while power and floor are written and takes the case's value afterwards,
    // so "no run" differs from the first case in activity alone.
    storage.active = true;
    storage.SetHealthPoints(c.power);
    storage.SetRound(c.floor);
    storage.active = c.active;
    EXPECT_EQ(second.IsValid({}), c.valid) << c.name;
  }
  // With no storage installed the second node must answer false rather than follow a null pointer,
  // while the first stays valid regardless.
  BasementPlayerStorage::SetInstance(nullptr);
  EXPECT_FALSE(second.IsValid({})) << "no storage";
  EXPECT_TRUE(first.IsValid({}));
}

TEST_F(PowerShopTest, WithoutAPackageThePriceIsZeroAndTheLoaderStays) {
  // The store is ready here, so the missing price comes from the inactive run: no package is
  // chosen, the price is 0 and the loader has nothing to wait for.
  storage.active = false;
  PowerShopModal* modal = Open();
  ASSERT_NE(modal, nullptr);
  EXPECT_EQ(modal->GetPrice(), 0);
  EXPECT_TRUE(modal->buyButtonLoader->ActiveSelf());
  EXPECT_FALSE(BuyUsable(*modal));
  EXPECT_EQ(heard, std::vector<std::string>{"opened load failed"});
}

}  // namespace
}  // namespace Quenfold
