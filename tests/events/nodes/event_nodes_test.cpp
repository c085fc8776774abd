/*
 * Checks when the navigation nodes for dashboard events agree to open, and what the event popup
 * does once it is open. Most tests build a node directly and ask IsValid, while small fakes answer
 * for the event managers and the basement move. The nodes find these through process-wide
 * instances, announced managers and a module list, so a case has to put them in place before
 * asking and remove them before they go out of scope. The last fixture adds a navigation manager
 * and a scene, opens the popup with a bus message and follows it until it closes.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "account/facebook/facebook_qf_module.h"
#include "account/facebook_session_expired_manager.h"
#include "basement/basement_qf_module.h"
#include "basement/basement_transition_manager.h"
#include "core/bus/sticky_channel.h"
#include "core/util/exceptions.h"
#include "core/time/timestamp_manager.h"
#include "events/cards/dashboard_event_modal_attacher.h"
#include "events/dashboard_events_manager.h"
#include "events/manager/dashboard_events_manager_qf_module.h"
#include "events/detective_magic_event_manager.h"
#include "events/manager/local_dashboard_events_manager.h"
#include "events/popup/dashboard_event_popup_modal.h"
#include "events/nodes/dashboard_event_popup_node.h"
#include "events/nodes/event_modal_nodes.h"
#include "events/the_treasure_hunt_event_manager.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/nav_stack.h"
#include "navigation/core/node_factory.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "navigation/navigation_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "support/test_module_manager.h"

namespace Quenfold::DashboardEvents {
namespace {

using Status = DashboardEvent::Status;
using Testing::NavigationTest;

// One flag answers both the tutorial and the reward question, so a single case drives both
// treasure hunt nodes. It starts at no.
class TreasureHunt : public TheTreasureHuntEventManager {
 public:
  void ConsumeTreasureHuntCard(BoardV2::TreasureHuntCard&) override {}
  bool CanShowFTUEToUser() const override { return yes; }
  bool HasRewardForUser() const override { return yes; }
  bool yes = false;
};

// Derives from a different manager type than TreasureHunt, which the cast test relies on when it
// swaps the two.
class DetectiveMagic : public DetectiveMagicEventManager {
 public:
  bool CanShowFTUEToUser() const override { return yes; }
  bool yes = false;
};

// The live events with the internal managers a test puts under their bundles.
class Events : public LocalDashboardEventsManager {
 public:
  // An unlisted bundle gives null, which is how a test gets an event without an internal manager.
  IDashboardEventInternalManager* GetEventInternalManager(std::string_view bundle) override {
    for (auto& [name, manager] : internal) {
      if (name == bundle) return manager;
    }
    return nullptr;
  }
  // The pointers are not owned: they point at locals of the test, which must outlive any lookup
  // made through this list.
  std::vector<std::pair<std::string, IDashboardEventInternalManager*>> internal;
};

class Transition : public BasementTransitionManager {
 public:
  bool IsTransitionToBasementComplete() const override { return complete; }
  bool complete = false;
};

class EventNodesTest : public NavigationTest {
 protected:
  EventNodesTest() { modules.Add(&facebook); }
  // Both instances are process-wide pointers to objects owned by the fixture or a test body. They
  // are cleared here, before the members are destroyed, so that the next test finds no dangling
  // pointer.
  ~EventNodesTest() override {
    FacebookSessionExpiredManager::SetInstance(nullptr);
    BasementTransitionManager::SetInstance(nullptr);
  }
  // Tests call this with false as well, so that the nodes find a manager that answers no rather
  // than a null instance.
  void LoggedInAgain(bool again) {
    sessionExpired.userLoggedInFromSessionExpired = again;
    FacebookSessionExpiredManager::SetInstance(&sessionExpired);
  }

  TestModuleManager modules;
  FacebookQFModule facebook;
  FacebookSessionExpiredManager sessionExpired;
};

// The field order matters: the finished case fills the fields by position, and designated
// initialisers have to follow it too.
struct Flags {
  bool prePopup = false, activePopup = false, postPopup = false, completePopup = false;
  bool seenPre = false, activeSeen = false, seenPost = false, completeSeen = false, completed = false;
};

DashboardEvent EventWith(const Flags& f) {
  DashboardEvent event;
  event.functionalityBundle = "mighty_multiplier";
  // Pre and post phases come with their windows.
  event.preEventDurationInHours = event.postEventDurationInHours = 24;
  event.preEventPopup = f.prePopup;
  event.activeEventPopup = f.activePopup;
  event.postEventPopup = f.postPopup;
  event.completeEventPopup = f.completePopup;
  event.preEventSeen = f.seenPre;
  event.activeSeen = f.activeSeen;
  event.postEventSeen = f.seenPost;
  event.completeSeen = f.completeSeen;
  event.eventCompletedByUser = f.completed;
  return event;
}

// Basement override: none, or the basement module on (or off) with its move done (or not).
enum class Basement { None, OnComplete, OnNotComplete, OffComplete };

// Each phase has its own popup switch and seen mark. An unseen phase shows; the argument true
// brings back a seen active, completion or post phase, but not a seen pre-event. The post phase
// also needs the active one to have been seen, unless the event is completed and its completion
// popup takes over. The debug string shows the popup even for an inactive event, but not right
// after a new login.
TEST_F(EventNodesTest, ThePopupShowsEachPhaseThePlayerHasNotSeenUnlessAskedAgain) {
  struct Case {
    const char* name;
    Status status;
    Flags flags;
    std::any args;
    Basement basement;
    bool relogin;
    bool shows;
  };
  const std::any again = true;
  // Holds a std::string. A later case passes a literal, which std::any stores as const char*, so
  // the node has to recognise both types.
  const std::any debug = std::string("debug");
  // As an example, a seen post phase gives false without arguments and true when asked again. It
  // is also true when the basement module is on and its move is done, and false when either of
  // these is missing. The finished row carries flags that would show the completion popup in the
  // active phase, so its false comes from the status.
  const Case cases[] = {
      {"pre-event unseen", Status::PreEvent, {.prePopup = true}, {}, Basement::None, false, true},
      {"pre-event seen", Status::PreEvent, {.prePopup = true, .seenPre = true}, {}, Basement::None, false, false},
      {"pre-event seen, asked again", Status::PreEvent, {.prePopup = true, .seenPre = true}, again, Basement::None,
       false, false},
      {"pre-event without popup", Status::PreEvent, {}, {}, Basement::None, false, false},
      {"active unseen", Status::Active, {.activePopup = true}, {}, Basement::None, false, true},
      {"active seen", Status::Active, {.activePopup = true, .activeSeen = true}, {}, Basement::None, false, false},
      {"active seen, asked again", Status::Active, {.activePopup = true, .activeSeen = true}, again, Basement::None,
       false, true},
      {"active seen, asked with false", Status::Active, {.activePopup = true, .activeSeen = true}, std::any(false),
       Basement::None, false, false},
      {"active, completed, no completion popup", Status::Active, {.activePopup = true, .completed = true}, {},
       Basement::None, false, false},
      {"active, completed", Status::Active, {.completePopup = true, .completed = true}, {}, Basement::None, false, true},
      {"active, completion seen", Status::Active, {.completePopup = true, .completeSeen = true, .completed = true}, {},
       Basement::None, false, false},
      {"active, completion seen, asked again", Status::Active,
       {.completePopup = true, .completeSeen = true, .completed = true}, again, Basement::None, false, true},
      {"post-event, completed", Status::PostEvent, {.completePopup = true, .completed = true}, {}, Basement::None,
       false, true},
      {"post-event after the active one was seen", Status::PostEvent, {.postPopup = true, .activeSeen = true}, {},
       Basement::None, false, true},
      {"post-event, active never seen", Status::PostEvent, {.postPopup = true}, again, Basement::None, false, false},
      {"post-event seen", Status::PostEvent, {.postPopup = true, .activeSeen = true, .seenPost = true}, {},
       Basement::None, false, false},
      {"post-event seen, asked again", Status::PostEvent, {.postPopup = true, .activeSeen = true, .seenPost = true},
       again, Basement::None, false, true},
      {"post-event seen, in the basement", Status::PostEvent,
       {.postPopup = true, .activeSeen = true, .seenPost = true}, {}, Basement::OnComplete, false, true},
      {"post-event seen, basement move not done", Status::PostEvent,
       {.postPopup = true, .activeSeen = true, .seenPost = true}, {}, Basement::OnNotComplete, false, false},
      {"post-event seen, basement off", Status::PostEvent, {.postPopup = true, .activeSeen = true, .seenPost = true},
       {}, Basement::OffComplete, false, false},
      {"finished", Status::Finished, {true, true, true, true, false, true, false, false, true}, again, Basement::None,
       false, false},
      {"inactive", Status::Inactive, {.activePopup = true}, {}, Basement::None, false, false},
      {"debug, nothing to show", Status::Inactive, {}, debug, Basement::None, false, true},
      {"debug as a C string", Status::Inactive, {}, std::any("debug"), Basement::None, false, true},
      {"active unseen, just logged in again", Status::Active, {.activePopup = true}, {}, Basement::None, true, false},
      {"debug, just logged in again", Status::Inactive, {}, debug, Basement::None, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Events events;
    events.StartEvent(EventWith(c.flags), c.status);
    BasementQFModule basement;
    Transition transition;
    if (c.basement != Basement::None) {
      modules.Add(&basement);
      // Each negative setting fails just one condition: OffComplete has the move done but the
      // module off, OnNotComplete has the module on but the move unfinished.
      basement.enabled.OverwriteValue(c.basement == Basement::OffComplete ? "false" : "true");
      transition.complete = c.basement != Basement::OnNotComplete;
      BasementTransitionManager::SetInstance(&transition);
    }
    LoggedInAgain(c.relogin);
    DashboardEventPopupNode node;
    EXPECT_EQ(node.IsValid(c.args), c.shows);
    // The module list and the instance outlive this pass, while basement and transition do not, so
    // both are emptied here. Clear drops the Facebook module too, hence adding it back for the
    // next row.
    modules.Clear();
    modules.Add(&facebook);
    BasementTransitionManager::SetInstance(nullptr);
  }
}

// The same node is asked throughout, so its answers also cover an events manager that appears
// after the node was made.
TEST_F(EventNodesTest, WithoutAManagerOrAnEventOnlyDebugShowsThePopup) {
  LoggedInAgain(false);
  DashboardEventPopupNode node;
  EXPECT_TRUE(node.IsValid(std::string("debug")));
  EXPECT_FALSE(node.IsValid(true));
  EXPECT_FALSE(node.IsValid({}));
  Events events;  // announced, with no event
  EXPECT_FALSE(node.IsValid(true));
  EXPECT_TRUE(node.IsValid(std::string("debug")));
  // A build without the social login does not ask the session-expired prompt.
  modules.Clear();
  FacebookSessionExpiredManager::SetInstance(nullptr);
  EXPECT_TRUE(node.IsValid(std::string("debug")));
}

// The three nodes follow one pattern: without an events manager or an internal manager the answer
// is no, otherwise the internal manager decides, and a fresh login overrides its yes.
TEST_F(EventNodesTest, TutorialAndRewardNodesAskTheirEventsOwnManager) {
  struct Case {
    const char* name;
    bool manager;
    bool internal;
    bool says;
    bool relogin;
    bool valid;
  };
  // The rows without a manager set the fakes to yes, so the expected no cannot have come from
  // them.
  const Case cases[] = {
      {"no events manager", false, false, true, false, false}, {"no internal manager", true, false, true, false, false},
      {"it says no", true, true, false, false, false},          {"it says yes", true, true, true, false, true},
      {"just logged in again", true, true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoggedInAgain(c.relogin);
    TreasureHunt hunt;
    DetectiveMagic detective;
    hunt.yes = detective.yes = c.says;
    std::unique_ptr<Events> events;
    if (c.manager) {
      events = std::make_unique<Events>();
      if (c.internal) events->internal = {{"the_treasure_hunt", &hunt}, {"magic_discover", &detective}};
    }
    TheTreasureHuntFTUENode ftue;
    TheTreasureHuntClaimRewardNode claim;
    DetectiveMagicFTUENode detectiveFtue;
    EXPECT_EQ(ftue.IsValid({}), c.valid);
    EXPECT_EQ(claim.IsValid({}), c.valid);
    EXPECT_EQ(detectiveFtue.IsValid({}), c.valid);
    events.reset();
  }
}

// The two fakes sit under each other's bundle. A manager of the wrong type has to throw and must
// not pass for a plain no.
TEST_F(EventNodesTest, AnotherManagerUnderTheEventsBundleIsACastError) {
  LoggedInAgain(false);
  TreasureHunt hunt;
  DetectiveMagic detective;
  Events events;
  events.internal = {{"the_treasure_hunt", &detective}, {"magic_discover", &hunt}};
  EXPECT_THROW(TheTreasureHuntFTUENode().IsValid({}), InvalidCastException);
  EXPECT_THROW(TheTreasureHuntClaimRewardNode().IsValid({}), InvalidCastException);
  EXPECT_THROW(DetectiveMagicFTUENode().IsValid({}), InvalidCastException);
  // This node says yes with the same wrong manager in place, so its answer does not depend on that
  // cast.
  EXPECT_TRUE(DetectiveMagicNode().IsValid({}));
}

// The nodes look for the events manager during a check, and a request left on the bus each time
// would pile up. The loop makes 20 checks, so one leftover listener per check would raise the
// count by 20.
TEST_F(EventNodesTest, ValidityChecksLeaveNoSubscriptionBehind) {
  LoggedInAgain(false);
  Events events;
  using Announcement = StickyChannel::ProviderRequestAsync<DashboardEventsManager>;
  // Counted once Events exists, so that any listener of its own belongs to the baseline.
  const int before = bus().GetNumberOfListeners<Announcement>();
  DashboardEventPopupNode popup;
  TheTreasureHuntFTUENode ftue;
  for (int i = 0; i < 10; ++i) {
    popup.IsValid(true);
    ftue.IsValid({});
  }
  EXPECT_EQ(bus().GetNumberOfListeners<Announcement>(), before);
}

TEST_F(EventNodesTest, TheFlowsMakeTheRealNodesWithTheirModals) {
  struct Case {
    const char* screen;
    const char* feature;
  };
  for (const Case& c : {Case{"DashboardEventPopupScreen", "DashboardEventPopup"},
                        Case{"TheTreasureHuntFTUEScreen", "DashboardEvents"},
                        Case{"TheTreasureHuntClaimRewardScreen", "DashboardEvents"},
                        Case{"DetectiveMagicFTUEScreen", "DashboardEvents"},
                        Case{"DetectiveMagicScreen", "DashboardEvents"}}) {
    SCOPED_TRACE(c.screen);
    std::unique_ptr<Navigation::Node> made = Navigation::NodeFactory::Create(c.screen);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetFeatureSlug(), c.feature);
  }
  EXPECT_EQ(TheTreasureHuntFTUENode().modalResource(), "treasure_hunt_ftue_modal");
  EXPECT_EQ(TheTreasureHuntClaimRewardNode().modalResource(), "treasure_hunt_claim_reward_modal");
  EXPECT_EQ(DetectiveMagicFTUENode().modalResource(), "detective_magic_ftue_modal");
  EXPECT_EQ(DetectiveMagicNode().modalResource(), "detective_magic_modal");
}

// The popup opened through the navigation: its text follows the event, and what it showed is seen.
// The popup with the game's own event cards; an event it can show runs its countdown.
class EventPopupTest : public EventNodesTest {
 protected:
  // The card feature joins the fixture's bundle before the scene is built, and the flow gets its
  // registration before the navigation manager is set up on it.
  EventPopupTest() {
    LoggedInAgain(false);
    for (const auto& feature : RuntimeFeatureBundle::InBuild()->features) {
      if (feature->slug == DashboardEventModalAttacher::kFeatureSlug) bundle->features.push_back(feature);
    }
    BuildNavigationScene();
    DashboardEventPopupModal::Register(*bundle);
    modules.Add(&eventsModule);
    // The flow points at the fixture's own node, so the node that the tests question is the one
    // registered for this screen.
    flow->registrations = {{DashboardEventPopupNode::kScreenName, &node}};
    manager = std::make_unique<Navigation::Manager>(flow);
    manager->Setup();
  }
  // The sale began a minute before the default time and ends an hour after it. With the countdown
  // running the popup finds its card; without it the popup closes itself.
  void StartSale(bool withCountdown) {
    DashboardEvent sale;
    sale.functionalityBundle = "special_sale";
    sale.titleLabel = true;
    sale.name = "Special Sale";
    sale.activeEventPopup = true;
    sale.startDateTime = kDefaultUnixTime - 60;
    sale.endDateTime = kDefaultUnixTime + 3600;
    events.StartEvent(sale, Status::Active);
    // The timer is started on the event that the manager returns, not on the local sale, and the
    // manager hands that out only as const.
    if (withCountdown) const_cast<DashboardEvent*>(events.GetActiveEvent())->StartTimer(kDefaultUnixTime, {});
  }
  void OpenPopup() {
    bus().Publish(NavigationChannel::Open(
        std::make_shared<RAVazuruzud::QFNavigationChannel::DashboardEventPopupScreen>(QFScreen::ScreenType::Modal)));
    Step(30);
  }

  DashboardEventsManagerQFModule eventsModule;
  LocalTimestampManager timestamps{nullptr};
  Events events;
  // Declared before the flow and the navigation manager, so it is destroyed after them and the
  // registration never points at a dead node.
  DashboardEventPopupNode node;
  std::shared_ptr<Testing::TestFlow> flow = std::make_shared<Testing::TestFlow>();
  std::unique_ptr<Navigation::Manager> manager;
};

TEST_F(EventPopupTest, TheOpenedPopupNamesTheEventShowsItsCardAndMarksItsPhaseSeen) {
  StartSale(true);
  // This has to be asked before opening: showing the popup marks the active phase as seen, and the
  // same question then gets a no.
  ASSERT_TRUE(node.IsValid({}));
  OpenPopup();
  auto* popup = root->GetComponentInChildren<DashboardEventPopupModal>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->viewModel->eventName->GetText(), "Special Sale");
  // The card's name contains the bundle set in StartSale, so a card for another event would not
  // match this path.
  platform::SceneObject* card = popup->GetSceneObject()->Find("Frame/Panel/slot_dashboard_event_modal/active_special_sale_popup");
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(events.GetActiveEvent()->activeSeen);
  EXPECT_FALSE(node.IsValid({}));
  // The card's own button closes the popup.
  platform::Button* ok = card->GetComponentInChildren<platform::Button>();
  ASSERT_NE(ok, nullptr);
  Step(70);  // the close gate
  ok->OnClick().Invoke();
  Step(30);
  EXPECT_EQ(manager->GetNavStack().Count(), 0);
}

// The same sale without its countdown: the stack ends up empty although nobody clicked a button.
TEST_F(EventPopupTest, APopupWithoutACardForItsEventClosesItself) {
  StartSale(false);
  OpenPopup();
  EXPECT_EQ(manager->GetNavStack().Count(), 0);
}

}  // namespace
}  // namespace Quenfold::DashboardEvents
