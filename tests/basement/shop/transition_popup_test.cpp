#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "account/facebook/facebook_qf_module.h"
#include "account/facebook_session_expired_manager.h"
#include "basement/basement_qf_module.h"
#include "basement/basement_transition_manager.h"
#include "basement/shop/basement_transition_popup.h"
#include "basement/storage/basement_player_storage.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/key_value_settings.h"
#include "core/storage/qf_player_prefs.h"
#include "events/dashboard_event.h"
#include "events/dashboard_events_manager.h"
#include "leaderboards/leaderboard_types.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/basement_navigation_channel.h"
#include "navigation/navigation_fixture.h"
#include "orlun/storage/player_storage_orlun_cache_and_dxl.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/localization/language.h"
#include "support/test_module_manager.h"

namespace Quenfold {
namespace {

using Testing::NavigationTest;

// Offers one event and its status from public fields; the lookup of internal managers finds
// nothing.
class TransitionPopupEvents : public DashboardEventsManager {
 public:
  IDashboardEventInternalManager* GetEventInternalManager(std::string_view) override { return nullptr; }
  const DashboardEvent* GetActiveEvent() const override { return event.get(); }
  DashboardEvent::Status GetActiveEventStatus() const override { return status; }
  std::unique_ptr<DashboardEvent> event;
  DashboardEvent::Status status = DashboardEvent::Status::Active;
};

// The move into the basement, counted.
class TransitionPopupMove : public BasementTransitionManager {
 public:
  bool IsTransitionToBasementComplete() const override { return complete; }
  void SetBasementSlugAndType() override { ++copies; }
  void StartTransitionToBasement() override {
    ++moves;
    // Completing at once lets later checks see the player as moved in, which is what stops a
    // second move.
    complete = true;
  }
  bool complete = false;
  int copies = 0;
  int moves = 0;
};

class TransitionPopupRun : public BasementPlayerStorage {
 public:
  explicit TransitionPopupRun(BasementQFModule* module) : BasementPlayerStorage(module) {}
  // Lets a test say whether the player's basement run has begun, independently of the stored
  // rounds.
  bool IsActive() const override { return active; }
  bool active = true;
};

class TransitionPopupLeaderboard : public ILeaderboardTypes {
 public:
  LeaderboardTypes::Types GetCurrentLeaderboardType() const override { return type; }
  // Decides which of the popup's two floor paintings is shown.
  LeaderboardTypes::Types type = LeaderboardTypes::Types::ORLUN_DAILY;
};

// A basement event in its seen active phase, an Orlun run on floor 3 and the player not moved in.
class TransitionPopupTest : public NavigationTest {
 protected:
  TransitionPopupTest() {
    QFPlayerPrefs::ResetForTests();
    KeyValueSettings::ResetForTests();
    platform::Application::SetSystemLanguageForTests("EN");
    Language::Create<Language>();
    // The singletons and the three providers are in place before the storage starts and the node
    // is built, so both find them on first use.
    BasementTransitionManager::SetInstance(&move);
    BasementPlayerStorage::SetInstance(&basement);
    events.event = std::make_unique<DashboardEvent>();
    events.event->functionalityBundle = "basement_1_regular";
    events.event->activeSeen = true;
    orlun = std::make_unique<PlayerStorageOrlunCacheAndDXL>();
    SetRun(3, 12345, 4);
    BuildNavigationScene();
    BasementTransitionPopupModal::Register(*bundle);
    IEventBus& bus = EventBus::Instance();
    bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(&events));
    bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>>(orlun.get()));
    bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<ILeaderboardTypes>>(&leaderboard));
    basement.Start();
    basement.SetTotalRounds(3);  // the Orlun run has none of its own yet: not new
    node = std::make_unique<BasementTransitionPopupNode>();
    flow->registrations = {{BasementTransitionPopupNode::kScreenName, node.get()}};
    manager = std::make_unique<Navigation::Manager>(flow);
    manager->Setup();
  }
  void TearDown() override {
    // The manager goes first because the flow it works with holds a plain pointer to the node,
    // which the destructor frees later.
    manager.reset();
    NavigationTest::TearDown();
  }
  ~TransitionPopupTest() override {
    node.reset();
    orlun.reset();
    FacebookSessionExpiredManager::SetInstance(nullptr);
    // Both instances point at members of this fixture, so they are cleared before those members
    // are destroyed.
    BasementPlayerStorage::SetInstance(nullptr);
    BasementTransitionManager::SetInstance(nullptr);
    Language::ResetForTests();
    QFPlayerPrefs::ResetForTests();
    KeyValueSettings::ResetForTests();
  }

  // Writes the three numbers the popup displays; floor 1 with score 0 and multiplier 1 is what
  // counts as a fresh run.
  void SetRun(int floor, std::int64_t score, int multiplier) {
    orlun->SetRoundCurrent(floor);
    orlun->SetScoreCurrentCache(score);
    orlun->SetScoreMultiplier(multiplier);
  }
  // The argument travels with the open request to the node's validity check. Left empty, it cannot
  // override a move that is already complete, and the result is null when the node declines.
  BasementTransitionPopupModal* Open(std::any args = {}) {
    EventBus::Instance().Publish(NavigationChannel::Open(
        std::make_shared<BasementNavigationChannel::TransitionPopup>(QFScreen::ScreenType::Modal), std::move(args)));
    Step(20);
    return Shown();
  }
  BasementTransitionPopupModal* Shown() { return root->GetComponentInChildren<BasementTransitionPopupModal>(); }

  TransitionPopupEvents events;
  TransitionPopupMove move;
  TransitionPopupLeaderboard leaderboard;
  BasementQFModule module;
  // Takes the module's address, so it is declared after it.
  TransitionPopupRun basement{&module};
  std::unique_ptr<PlayerStorageOrlunCacheAndDXL> orlun;
  std::unique_ptr<BasementTransitionPopupNode> node;
  std::shared_ptr<Testing::TestFlow> flow = std::make_shared<Testing::TestFlow>();
  std::unique_ptr<Navigation::Manager> manager;
};

TEST_F(TransitionPopupTest, Validity) {
  struct Case {
    const char* name;
    int floor;
    bool moved;
    bool seen;
    DashboardEvent::Status status;
    std::string bundle;
    // Asks for the popup explicitly. Both a bool true and the text "True" count, while false
    // behaves like no argument. It overrides a move already made, but not an unseen phase, an
    // ended one or another kind of event.
    std::any args;
    bool valid;
    int moves;
  };
  using S = DashboardEvent::Status;
  const Case cases[] = {
      {"run under way", 3, false, true, S::Active, "basement_1_regular", {}, true, 0},
      {"moved already", 3, true, true, S::Active, "basement_1_regular", {}, false, 0},
      {"moved already, argument true", 3, true, true, S::Active, "basement_1_regular", std::any(true), true, 0},
      {"moved already, argument false", 3, true, true, S::Active, "basement_1_regular", std::any(false), false, 0},
      {"moved already, argument text", 3, true, true, S::Active, "basement_1_regular", std::any(std::string("True")), true, 0},
      {"active phase unseen, argument true", 3, false, false, S::Active, "basement_1_regular", std::any(true), false, 0},
      {"after the active phase", 3, false, true, S::PostEvent, "basement_1_regular", std::any(true), false, 0},
      {"not a basement event", 3, false, true, S::Active, "special_sale", std::any(true), false, 0},
      {"fresh run: moved in silently", 1, false, true, S::Active, "basement_1_regular", {}, false, 1},
      {"fresh run, argument true: moved and shown", 1, false, true, S::Active, "basement_1_regular", std::any(true), true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Floor 1 comes with score 0 and multiplier 1, the other floors with 12345 and 4, so the floor
    // alone selects a fresh run or one under way.
    SetRun(c.floor, c.floor == 1 ? 0 : 12345, c.floor == 1 ? 1 : 4);
    move.complete = c.moved;
    move.moves = move.copies = 0;
    events.event->activeSeen = c.seen;
    events.status = c.status;
    events.event->functionalityBundle = c.bundle;
    EXPECT_EQ(node->IsValid(c.args), c.valid);
    EXPECT_EQ(move.moves, c.moves);
    // During validation the event is copied only together with a move; a plain yes or no leaves
    // the run untouched.
    EXPECT_EQ(move.copies, c.moves);
    // Asked again, a fresh run is not moved twice.
    node->IsValid(c.args);
    EXPECT_EQ(move.moves, c.moves);
  }
}

TEST_F(TransitionPopupTest, AfterALoginFromAnExpiredSessionItDoesNotOpen) {
  TestModuleManager modules;
  FacebookQFModule facebook;
  modules.Add(&facebook);
  FacebookSessionExpiredManager session;
  FacebookSessionExpiredManager::SetInstance(&session);
  // The same request succeeds first, so the refusals below can only come from the flag.
  EXPECT_TRUE(node->IsValid(std::any(true)));
  session.userLoggedInFromSessionExpired = true;
  EXPECT_FALSE(node->IsValid(std::any(true)));
  EXPECT_FALSE(node->IsValid({}));
}

TEST_F(TransitionPopupTest, ItShowsTheRunAndClosingMovesThePlayerOnce) {
  struct Case {
    const char* name;
    LeaderboardTypes::Types leaderboardType;
    bool hallOfFame;
  };
  for (const Case& c : {Case{"daily", LeaderboardTypes::Types::ORLUN_DAILY, false}, Case{"hall of fame", LeaderboardTypes::Types::ORLUN_HOF, true}}) {
    SCOPED_TRACE(c.name);
    leaderboard.type = c.leaderboardType;
    // Closing the popup in the previous pass completed the move, and without an argument a
    // completed move keeps the popup from opening.
    move.complete = false;
    move.moves = move.copies = 0;
    BasementTransitionPopupModal* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(move.copies, 1) << "the event is copied into the run at attach";
    EXPECT_EQ(popup->floorValue->GetText(), "3");
    EXPECT_EQ(popup->scoreValue->GetText(), "12,345");
    EXPECT_EQ(popup->multiplierValue->GetText(), "4");
    EXPECT_EQ(popup->infoText->GetText(), "Back to the basement! Keep your power up and climb down deeper.");
    EXPECT_EQ(popup->floorPaintingHOF->GetSceneObject()->ActiveSelf(), c.hallOfFame);
    EXPECT_EQ(popup->floorPainting->GetSceneObject()->ActiveSelf(), !c.hallOfFame);
    // The button and the close both end the popup, and both are called before a step lets it
    // leave, so the second must notice that the move has been made.
    popup->OnOKButtonClick();
    Events::ModalChannel::AtModalTouchClose close(false);
    popup->AtModalClickClose(close);
    EXPECT_EQ(move.moves, 1);
    Step(30);
    EXPECT_EQ(Shown(), nullptr);
  }
}

TEST_F(TransitionPopupTest, APlayerWhoseFloorsAreAllInTheBasementRunIsNew) {
  struct Case {
    const char* name;
    std::string bundle;
    int orlunFloors;
    bool movedIn;
    std::string text;
  };
  const std::string newText = "The lights are out! Climb down the basement floor by floor and keep your power up to light the way.";
  const std::string backText = "Back to the basement! Keep your power up and climb down deeper.";
  const Case cases[] = {
      {"basement, new, before the move in", "basement_1_regular", 5, false, newText},
      {"basement, new, moved in", "basement_1_regular", 5, true, newText},
      {"basement, back", "basement_1_regular", 9, false, backText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    basement.active = c.movedIn;
    events.event->functionalityBundle = c.bundle;
    // Five basement rounds are compared with the Orlun total: 5 of 5 makes the player new, while 9
    // means four floors were played elsewhere and gives the returning text.
    basement.SetTotalRounds(5);
    ASSERT_EQ(basement.GetTotalRounds(), 5);
    orlun->SetTotalFloors(c.orlunFloors);
    move.complete = false;
    BasementTransitionPopupModal* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->infoText->GetText(), c.text);
    EXPECT_EQ(popup->titleText->GetText(), "The Basement");
    popup->OnOKButtonClick();
    Step(30);
  }
}

TEST_F(TransitionPopupTest, OpenedInTheBasementItOnlyShowsAndCloses) {
  move.complete = true;
  // The argument is required here, since the move is already complete and the node would otherwise
  // decline.
  BasementTransitionPopupModal* popup = Open(std::any(true));
  ASSERT_NE(popup, nullptr);
  popup->OnOKButtonClick();
  Step(30);
  EXPECT_EQ(Shown(), nullptr);
  // The same button that moves a player in elsewhere must not start a second move for one who is
  // already there.
  EXPECT_EQ(move.moves, 0);
}

}  // namespace
}  // namespace Quenfold
