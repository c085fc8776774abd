/*
 * Tests of the attacher that picks one badge for a running round, asking the welcome gift first,
 * then the welcome package, then a running sale. The fixture builds a screen with the badge's slot
 * and writes attach, detach and open requests into the shared journal, so tests can check their
 * order as well as the final badge. Tests set the two managers' answers, publish an event that
 * makes the attacher decide again, and read the result through Shown, BadgesOnScreen and the
 * journal. The managers have to be announced, and a round started, before a gift or package badge
 * can appear.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/player_properties_channel.h"
#include "board/model/board_channel.h"
#include "core/bus/announced_provider.h"
#include "core/bus/sticky_channel.h"
#include "core/util/exceptions.h"
#include "economy/currencies_channel.h"
#include "economy/shop_channel.h"
#include "economy/gifts/welcome_gift_manager.h"
#include "economy/gifts/welcome_package_manager.h"
#include "events/dashboard_events_channel.h"
#include "events/manager/dashboard_events_manager_qf_module.h"
#include "events/manager/local_dashboard_events_manager.h"
#include "navigation/core/insertable.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/slot_channel.h"
#include "navigation/navigation_fixture.h"
#include "round/game_channel.h"
#include "support/test_module_manager.h"
#include "ui/alert_icon/alert_icon_attacher.h"
#include "ui/alert_icon/alert_icon_templates.h"
#include "ui/alert_icon/alert_icon_view.h"

namespace Quenfold::AlertIcon {
namespace {

using Type = AlertIconType;
using platform::SceneObject;

// The test sets the answer through valid, and shown counts how often the attacher reported a badge
// for this offer.
class Gift : public WelcomeGiftManager {
 public:
  bool IsValid() override { return valid; }
  void WelcomeGiftModalOpened(ShopChannel::WelcomeGiftModalOpened::Source) override {}
  void AlertIconShown() override { ++shown; }
  bool valid = false;
  int shown = 0;
};

class Package : public WelcomePackageManager {
 public:
  // With valid set, IsValid(false) is true but IsValid(true) is false, so the package badge
  // appears only if the caller lets the register date count.
  bool IsValid(bool ignoreRegisterDate) override { return valid && !ignoreRegisterDate; }
  void Claim() override {}
  void AlertIconShown() override { ++shown; }
  bool valid = false;
  int shown = 0;
};

// A screen with the badge's container, its slot and the attacher, on the real slot manager.
class AlertIconTest : public Testing::NavigationTest {
 protected:
  // The templates, the module and the journal's listeners are in place before the attacher exists,
  // so nothing it does at its start goes unrecorded.
  AlertIconTest() {
    BuildNavigationScene();
    RegisterTemplates(*bundle);
    modules.Add(&eventsModule);
    eventsModule.show_alert_icon.OverwriteValue("true");  // as the Orlun bundle sets it
    // A request without a prefab path is journaled as a bare "Attach:", which still matches the
    // prefix the tests filter by.
    bus().AddListener<SlotChannel::AttachPrefab>(&heard, [this](SlotChannel::AttachPrefab& e) {
      journal->push_back("Attach:" + e.prefabPath.value_or(""));
    });
    bus().AddListener<SlotChannel::DetachPrefab>(&heard, [this](auto&) { journal->push_back("Detach"); });
    bus().AddListener<NavigationChannel::Open>(&heard, [this](NavigationChannel::Open& e) {
      journal->push_back("Open:" + e.screen->name());
      opened.push_back(e.args);
      // The answer is given while Open is still being published, so a refused opening has taken
      // effect by the time OnClick returns.
      if (e.callback) e.callback(openSucceeds);
    });
    bus().AddListener<DashboardEventsChannel::EventLabelPressed>(&heard, [this](auto&) {
      journal->push_back("EventLabelPressed");
    });
    SceneObject* screen = platform::CreateUiObject("Screen", scaler->GetScaledHolder());
    container = platform::CreateUiObject("AlertIconContainer", screen);
    platform::RectTransform::Of(container)->SetSizeDelta({150.0f, 150.0f});
    // The slot's id is the same constant the badge templates name in their Insertable, which is
    // how a badge ends up under the container.
    platform::Stretched(AlertIconAttacher::kSlotName, container)
        ->AddComponent<Slot>(std::vector<std::string>{AlertIconAttacher::kSlotName});
    attacher = screen->AddComponent<AlertIconAttacher>();
    attacher->alertIconContainer = container;
    Step();
  }
  // The sticky requests hold plain pointers to gift and package. This body runs before the members
  // are destroyed, so the bus drops the pointers while they are still valid.
  ~AlertIconTest() override {
    bus().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<WelcomeGiftManager>>();
    bus().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<WelcomePackageManager>>();
  }

  // Both managers start out invalid, so announcing them brings no badge until a test sets valid.
  void Announce() {
    bus().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<WelcomeGiftManager>>(&gift));
    bus().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<WelcomePackageManager>>(&package));
  }
  // The title flag and the name are both filled in because a sale without them shows no badge.
  void StartSale() {
    DashboardEvent sale;
    sale.functionalityBundle = "special_sale";
    sale.titleLabel = true;
    sale.name = "Special Sale";
    events.StartEvent(sale, DashboardEvent::Status::Active);
  }
  // Each round gets a fresh board bus, which replaces the previous one. A test that still needs
  // the old bus has to keep its own pointer.
  void StartGame() {
    boardBus = EventBus::BusFactory();
    bus().Publish(GameChannel::StartGame({}, boardBus, nullptr));
    Step();
  }
  std::optional<Type> Shown() const {
    AlertIconView* icon = attacher->currentIcon();
    return icon ? std::optional<Type>(icon->GetAlertIconType()) : std::nullopt;
  }
  // The badges under the container, as the slot holds them.
  int BadgesOnScreen() const {
    int count = 0;
    // Inactive badges are counted too, but one already marked for destruction is not, since it can
    // stay in the hierarchy until the frame ends.
    for (AlertIconView* view : container->GetComponentsInChildren<AlertIconView>(true)) {
      if (!view->GetSceneObject()->BeingDestroyed()) ++count;
    }
    return count;
  }

  TestModuleManager modules;
  DashboardEventsManagerQFModule eventsModule;
  LocalDashboardEventsManager events;
  Gift gift;
  Package package;
  ListenerOwner heard;
  SceneObject* container = nullptr;
  AlertIconAttacher* attacher = nullptr;
  std::shared_ptr<IEventBus> boardBus;
  std::vector<std::any> opened;
  // What the Open listener answers to a callback; false plays a screen that could not open.
  bool openSucceeds = true;
};

TEST_F(AlertIconTest, TheWelcomeGiftComesFirstThenThePackageThenARunningSale) {
  struct Case {
    const char* name;
    bool gift, package, sale, showAlertIcon;
    std::optional<Type> shown;
    const char* templateSlug;
  };
  // StartSale is not undone between cases, so the one case without a sale has to come first.
  const Case cases[] = {
      {"nothing waits", false, false, false, true, std::nullopt, nullptr},
      {"all three", true, true, true, true, Type::WelcomeGift, "Default"},
      {"package and sale", false, true, true, true, Type::WelcomPackage, "Default"},
      {"sale", false, false, true, true, Type::DashboardEvent_SpecialSale, "SpecialSale"},
      {"sale, badge switched off", false, false, true, false, std::nullopt, nullptr},
  };
  Announce();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Ending the previous round takes its badge away, so each case attaches its own and the
    // journal cleared next holds just that attach.
    bus().Publish(GameChannel::StopGame());
    journal->clear();
    gift.valid = c.gift;
    package.valid = c.package;
    eventsModule.show_alert_icon.OverwriteValue(c.showAlertIcon ? "true" : "false");
    if (c.sale) StartSale();
    StartGame();
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(BadgesOnScreen(), c.shown ? 1 : 0);
    if (c.templateSlug) {
      EXPECT_EQ(JournalOf({"Attach:"}), std::vector<std::string>{std::string("Attach:") + c.templateSlug});
    }
  }
}

TEST_F(AlertIconTest, ASaleWithoutTitleOrPastItsActivePhaseShowsNoBadge) {
  DashboardEvent sale;
  sale.functionalityBundle = "special_sale";
  events.StartEvent(sale, DashboardEvent::Status::Active);
  StartGame();
  EXPECT_EQ(Shown(), std::nullopt);
  sale.titleLabel = true;
  sale.name = "Special Sale";
  events.StartEvent(sale, DashboardEvent::Status::PostEvent);
  EXPECT_EQ(Shown(), std::nullopt);
  // The round is already running, so the change of status alone has to bring the badge, without
  // another StartGame.
  events.StartEvent(sale, DashboardEvent::Status::Active);
  EXPECT_EQ(Shown(), Type::DashboardEvent_SpecialSale);
}

TEST_F(AlertIconTest, AClaimedGiftMovesTheBadgeOnDetachingTheOldFirst) {
  Announce();
  gift.valid = true;
  StartSale();
  StartGame();
  ASSERT_EQ(Shown(), Type::WelcomeGift);
  journal->clear();
  gift.valid = false;
  // An update gift's claim decides nothing.
  bus().Publish(ShopChannel::GiftModalClaimed(ShopChannel::GiftModalClaimed::GiftType::Update, CurrencyName::Magic, 5));
  // The gift is already invalid here, so a new decision would have moved on to the sale; the
  // unchanged badge shows that none was made.
  EXPECT_EQ(Shown(), Type::WelcomeGift);
  bus().Publish(ShopChannel::GiftModalClaimed(ShopChannel::GiftModalClaimed::GiftType::Welcome, CurrencyName::Magic, 5));
  Step();
  EXPECT_EQ(Shown(), Type::DashboardEvent_SpecialSale);
  // The order matters because both badges use the same slot: the old one has to leave before the
  // new one is requested.
  EXPECT_EQ(JournalOf({"Attach:", "Detach"}), (std::vector<std::string>{"Detach", "Attach:SpecialSale"}));
  EXPECT_EQ(BadgesOnScreen(), 1);
}

TEST_F(AlertIconTest, TheSameDecisionAgainChangesNothingAndTellsTheOfferOnce) {
  Announce();
  package.valid = true;
  StartGame();
  journal->clear();
  bus().Publish(CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Magic>(0, 5, CurrencyUpdateSource::Shop));
  bus().Publish(PlayerPropertiesChannel::PayingStatusPropertyUpdate(PayingStatus::nonPayer, PayingStatus::regular));
  bus().Publish(DashboardEventsChannel::EventStatusChanged());
  EXPECT_TRUE(JournalOf({"Attach:", "Detach"}).empty());
  // The count stays at the 1 from StartGame although three more events asked for a decision.
  EXPECT_EQ(package.shown, 1);
  EXPECT_EQ(Shown(), Type::WelcomPackage);
  // Nothing waits any more: the next decision removes it.
  package.valid = false;
  bus().Publish(DashboardEventsChannel::EventStatusChanged());
  EXPECT_EQ(Shown(), std::nullopt);
  EXPECT_EQ(JournalOf({"Detach"}), std::vector<std::string>{"Detach"});
}

TEST_F(AlertIconTest, AutoWinGreysTheBadgeUntilTheRoundStopsAndTheNextRoundBringsAFreshOne) {
  Announce();
  gift.valid = true;
  StartGame();
  ASSERT_TRUE(attacher->currentIcon()->interactable());
  boardBus->Publish(BoardChannel::AutoWin());
  EXPECT_FALSE(attacher->currentIcon()->interactable());
  // A decision that keeps the same badge must not make it pressable again during an auto win.
  bus().Publish(DashboardEventsChannel::EventStatusChanged());
  EXPECT_FALSE(attacher->currentIcon()->interactable());
  bus().Publish(GameChannel::StopGame());
  Step();
  EXPECT_EQ(Shown(), std::nullopt);
  EXPECT_EQ(BadgesOnScreen(), 0);
  // Keeps the first round's bus alive, as StartGame is about to overwrite boardBus.
  std::shared_ptr<IEventBus> oldBoard = boardBus;
  StartGame();
  ASSERT_NE(attacher->currentIcon(), nullptr);
  EXPECT_TRUE(attacher->currentIcon()->interactable());
  // The old round's board no longer reaches the badge.
  oldBoard->Publish(BoardChannel::AutoWin());
  EXPECT_TRUE(attacher->currentIcon()->interactable());
  // One report per round's badge: two rounds, two reports, and none for the repeated decision in
  // between.
  EXPECT_EQ(gift.shown, 2);
}

TEST_F(AlertIconTest, RoundAfterRoundTheAttacherKeepsItsSubscriptions) {
  Announce();
  gift.valid = true;
  StartGame();
  // Counted after the first round has started, so any later growth would come from subscribing
  // again each round.
  const int startListeners = bus().GetNumberOfListeners<GameChannel::StartGame>();
  const int statusListeners = bus().GetNumberOfListeners<DashboardEventsChannel::EventStatusChanged>();
  for (int round = 0; round < 10; ++round) {
    bus().Publish(GameChannel::StopGame());
    StartGame();
    // The bus is new each round, so exactly one listener means the attacher subscribed to it once.
    EXPECT_EQ(boardBus->GetNumberOfListeners<BoardChannel::AutoWin>(), 1);
  }
  EXPECT_EQ(bus().GetNumberOfListeners<GameChannel::StartGame>(), startListeners);
  EXPECT_EQ(bus().GetNumberOfListeners<DashboardEventsChannel::EventStatusChanged>(), statusListeners);
  EXPECT_EQ(BadgesOnScreen(), 1);
}

TEST_F(AlertIconTest, PressingTheBadgeOpensItsOfferOncePerThrottle) {
  Announce();
  StartSale();
  StartGame();
  journal->clear();
  attacher->currentIcon()->OnClick();
  attacher->currentIcon()->OnClick();
  // Two presses within the throttle give one pair of entries, and the label event goes out before
  // the screen opens.
  EXPECT_EQ(JournalOf({"Open:", "EventLabelPressed"}),
            (std::vector<std::string>{"EventLabelPressed", "Open:MagicShopMetaScreen"}));
  Step(70);  // past the throttle
  attacher->currentIcon()->OnClick();
  // The journal was not cleared, so 2 is the first opening plus the one after the throttle.
  EXPECT_EQ(JournalOf({"Open:"}).size(), 2u);

  // The welcome gift opens with its source; the badge stays until the next decision.
  bus().Publish(GameChannel::StopGame());
  // The sale is still running; the gift takes the badge because it is asked first.
  gift.valid = true;
  StartGame();
  opened.clear();
  journal->clear();
  attacher->currentIcon()->OnClick();
  EXPECT_EQ(JournalOf({"Open:"}), std::vector<std::string>{"Open:WelcomeGiftScreen"});
  ASSERT_EQ(opened.size(), 1u);
  // The pointer form of any_cast gives null on a different type instead of throwing, so a wrong
  // argument fails the next check.
  const auto* source = std::any_cast<ShopChannel::WelcomeGiftModalOpened::Source>(&opened[0]);
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(*source, ShopChannel::WelcomeGiftModalOpened::Source::Icon);
  EXPECT_EQ(Shown(), Type::WelcomeGift);
}

TEST_F(AlertIconTest, AWelcomePackageThatDoesNotOpenTakesItsBadgeAway) {
  Announce();
  package.valid = true;
  StartGame();
  openSucceeds = false;
  journal->clear();
  attacher->currentIcon()->OnClick();
  // No frame passes after the press: the failed opening itself detaches the badge, although the
  // package still calls itself valid.
  EXPECT_EQ(JournalOf({"Open:", "Detach"}), (std::vector<std::string>{"Open:WelcomePackageScreen", "Detach"}));
  EXPECT_EQ(Shown(), std::nullopt);
}

// The managers close with the game's modules, which may be before the screen that shows their
// badge: the next decision must not reach a manager that is gone.
TEST_F(AlertIconTest, AnOfferManagerThatGoesIsNoLongerAsked) {
  // Held by pointer rather than in the fixture, so each can be destroyed in the middle of the
  // test.
  auto gone = std::make_unique<Gift>();
  auto goneToo = std::make_unique<Package>();
  gone->valid = true;
  goneToo->valid = true;
  bus().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<WelcomeGiftManager>>(gone.get()));
  bus().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<WelcomePackageManager>>(goneToo.get()));
  StartGame();
  ASSERT_EQ(Shown(), Type::WelcomeGift);
  // One that was never announced takes nothing back from the one that was.
  { Gift neverAnnounced; }
  // Destroying a manager that was not announced must leave the announced one in place.
  ASSERT_EQ(AnnouncedProvider<WelcomeGiftManager>(bus()), gone.get());
  gone.reset();
  // This decision would reach a destroyed object if the gift's pointer were still kept; instead
  // the package is next in line.
  StartGame();
  EXPECT_EQ(Shown(), Type::WelcomPackage);
  goneToo.reset();
  StartSale();
  StartGame();
  EXPECT_EQ(Shown(), Type::DashboardEvent_SpecialSale);
  EXPECT_EQ(AnnouncedProvider<WelcomeGiftManager>(bus()), nullptr);
  EXPECT_EQ(AnnouncedProvider<WelcomePackageManager>(bus()), nullptr);
}

TEST_F(AlertIconTest, FaultsAreNamed) {
  EXPECT_THROW(
      {
        try {
          AlertIconAttacher::TemplateFor(static_cast<Type>(3));
        } catch (const Exception& e) {
          EXPECT_STREQ(e.what(), "3 AlertIconType not implemented!");
          // Thrown on so that EXPECT_THROW sees the exception too, after its text has been
          // checked.
          throw;
        }
      },
      Exception);
  EXPECT_THROW(attacher->AlertIconClickCallback(static_cast<Type>(7)), Exception);
  // A badge template without its view.
  bundle->AddTemplate(AlertIconAttacher::kFeatureSlug, "default", AlertIconAttacher::kSpecialSaleTemplate,
                      [](SceneObject* parent) {
                        // The object names the right slot, so it can be inserted, but it carries
                        // no AlertIconView. The fault is logged and no badge is kept, rather than
                        // an exception leaving StartGame.
                        SceneObject* plain = platform::Stretched("Plain", parent);
                        plain->AddComponent<Insertable>(std::vector<std::string>{AlertIconAttacher::kSlotName});
                        return plain;
                      });
  StartSale();
  StartGame();
  EXPECT_EQ(Shown(), std::nullopt);
  EXPECT_TRUE(logs.Contains(AlertIconAttacher::kMissingViewError));
}

}  // namespace
}  // namespace Quenfold::AlertIcon
