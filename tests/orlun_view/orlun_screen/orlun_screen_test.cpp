/*
 * Drives the Orlun screen, its menu bar and the two round transitions through a real navigation
 * manager and checks what is left on the stack. The fixture registers templates and nodes, opens a
 * base screen and then listens on the bus, so the tests see transitions start and complete and
 * which screens are asked to close. A test publishes an open, a close or a curtain message and
 * steps frames before it looks at the stack. A derived fixture swaps the recording menu bar node
 * for the real one, to show one curtain closing both screens.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "navigation/core/modal.h"
#include "navigation/core/nav_stack.h"
#include "navigation/flows/orlun_navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "navigation/navigation_fixture.h"
#include "navigation/nodes/tournament_transition_nodes.h"
#include "orlun/orlun_channel.h"
#include "orlun/run/end_game_result_orlun.h"
#include "orlun_view/menu_bar/menu_bar_node.h"
#include "orlun_view/orlun_screen/orlun_modal.h"
#include "orlun_view/orlun_screen/orlun_node.h"
#include "orlun_view/transitions/tournament_end_transition_modal.h"
#include "orlun_view/transitions/tournament_start_transition_modal.h"

namespace Quenfold::Testing {
namespace {

using RAVazuruzud::QFNavigationChannel;
using ScreenType = Navigation::ScreenType;

// The screens of the Orlun screen and the round transitions on the real navigation, with the
// other screens of the flow as recording nodes.
class OrlunScreensTest : public NavigationTest {
 protected:
  // With the real menu bar node the menu bar screen shows a plain bar of its own.
  explicit OrlunScreensTest(bool realMenuBar = false) {
    BuildNavigationScene();
    // The templates go into the bundle before the first Open below, so that they are there when a
    // node asks for its view.
    TournamentStartTransitionModal::Register(*bundle);
    TournamentEndTransitionModal::Register(*bundle);
    // The Orlun screen's own template draws the whole climb; a plain one serves here.
    bundle->AddTemplate(OrlunModal::kFeatureSlug, OrlunModal::kSkin, OrlunModal::kResourceSlug,
                        [](SceneObject* parent) {
                          SceneObject* content = platform::CreateUiObject(OrlunModal::kResourceSlug, parent);
                          platform::RectTransform::Of(content)->Stretch();
                          content->AddComponent<Modals::ModalInsertable>()->labels =
                              std::vector<std::string>{OrlunModal::kResourceSlug};
                          content->AddComponent<OrlunModal>();
                          return content;
                        });
    // Just a stretched object with its label: no modal component is added, unlike the Orlun
    // template above.
    bundle->AddTemplate(MenuBarNode::kFeatureSlug, "default", MenuBarNode::kModalResource, [](SceneObject* parent) {
      SceneObject* content = platform::CreateUiObject(MenuBarNode::kModalResource, parent);
      platform::RectTransform::Of(content)->Stretch();
      content->AddComponent<Modals::ModalInsertable>()->labels = std::vector<std::string>{MenuBarNode::kModalResource};
      return content;
    });
    flow = std::make_shared<TestFlow>();
    // The flow gets plain pointers to nodes that are members of this fixture. The two choices for
    // the menu bar differ in type, so one is cast to the common base for the conditional to
    // compile.
    flow->registrations = {{"TestModalScreen", &below},
                           {"OrlunScreen", &orlun},
                           {"MenuBarScreen", realMenuBar ? static_cast<Navigation::Node*>(&realMenuBarNode) : &menuBar},
                           {"OrlunTransitionRoundStartScreen", &start},
                           {"OrlunTransitionRoundEndScreen", &end}};
    manager = std::make_unique<Navigation::Manager>(flow);
    manager->Setup();
    // A screen below, as the start of the game is below the Orlun screen.
    Open(std::make_shared<TestModalScreen>());
    // Added after the base screen has opened, so that opening it leaves nothing in the counters or
    // in closed.
    bus().AddListener<OrlunChannel::TournamentStartTransitionComplete>(&heard, [this](auto&) { ++startsComplete; });
    bus().AddListener<OrlunChannel::StartTournamentEndTransition>(&heard, [this](auto&) { ++endsStarted; });
    // Records the request to close, not the departure from the stack, and skips a message that has
    // no sender.
    bus().AddListener<NavigationChannel::Close>(&heard, [this](NavigationChannel::Close& e) {
      if (e.sender != nullptr) closed.push_back(e.sender->name());
    });
  }

  // Takes over the screen, publishes it and steps 30 frames, so the caller looks at a settled
  // stack.
  void Open(std::shared_ptr<QFScreen> screen) {
    bus().Publish(NavigationChannel::Open(std::move(screen)));
    Step(30);
  }
  // Searches the whole stack by name, so a screen that lies under another one, as the Orlun screen
  // does under the menu bar, is found too.
  bool OnStack(const std::string& name) const {
    const Navigation::NavStack& stack = manager->GetNavStack();
    for (int i = 0; i < stack.Count(); ++i) {
      if (stack.Get(i)->navScreen->name() == name) return true;
    }
    return false;
  }
  // Plays the end of the curtain animation by publishing its message. The figures in the result
  // are the same for every call; just the outcome and the reset flag vary.
  void Curtain(ResultType result, bool hallOfFameReset) {
    auto curtain = std::make_shared<OrlunChannel::OrlunCourtainEndGameAnimationFinished>();
    curtain->gameResult = std::make_shared<EndGameResultOrlun>(52, 52, 100, 3, result);
    curtain->isHOFReset = hallOfFameReset;
    bus().Publish(curtain);
    Step(30);
  }

  // The nodes stand before flow and manager on purpose: members are destroyed in reverse order, so
  // the manager and the flow that point to the nodes go first.
  RecordingNode below{"below", journal};
  OrlunNode orlun;
  RecordingNode menuBar{"menu_bar", journal};
  MenuBarNode realMenuBarNode;
  Navigation::TournamentStartTransitionNode start;
  Navigation::TournamentEndTransitionNode end;
  std::shared_ptr<TestFlow> flow;
  std::unique_ptr<Navigation::Manager> manager;
  // Its address is passed as the owner of the three listeners added in the constructor.
  ListenerOwner heard;
  int startsComplete = 0;
  int endsStarted = 0;
  std::vector<std::string> closed;
};

// Every row opens the screen again on the same manager, so the loop also shows that a closed
// screen can come back. A win keeps it open unless the hall of fame flag is set, as the last row
// shows.
TEST_F(OrlunScreensTest, TheOrlunScreenBringsUpTheMenuBarAndClosesOnlyAfterALostRoundOrAHallOfFameReset) {
  struct Case {
    ResultType result;
    bool hallOfFameReset;
    bool closes;
  };
  const Case cases[] = {
      {ResultType::Won, false, false},    {ResultType::Won4K, false, false}, {ResultType::Lost, false, true},
      {ResultType::Lost4K, false, true},  {ResultType::Abandon, false, true}, {ResultType::Forfeit, false, true},
      {ResultType::Won, true, true},
  };
  for (const Case& c : cases) {
    // Packs both inputs into one number, the enum value times ten plus the flag, so a trace ending
    // in 1 is the row with the reset.
    SCOPED_TRACE(static_cast<int>(c.result) * 10 + c.hallOfFameReset);
    // Without this the attach entries of earlier rows would still be in the journal and the check
    // for exactly one would fail.
    journal->clear();
    closed.clear();
    Open(std::make_shared<Orlun::OrlunNavigationChannel::OrlunScreen>(ScreenType::Screen));
    ASSERT_TRUE(OnStack("OrlunScreen"));
    // The test did not open the menu bar itself: this entry comes from opening the Orlun screen.
    EXPECT_EQ(JournalOf({"Attach:menu_bar"}), std::vector<std::string>{"Attach:menu_bar"});
    Curtain(c.result, c.hallOfFameReset);
    // The recording menu bar asks for no close, so a closing row gives one name here, where the
    // real bar in OrlunCurtainTest gives two.
    EXPECT_EQ(closed == std::vector<std::string>{"OrlunScreen"}, c.closes);
    // The menu bar above goes by itself; then the Orlun screen has gone, or is closed here.
    bus().Publish(NavigationChannel::Close(std::make_shared<QFNavigationChannel::MenuBarScreen>(ScreenType::Screen)));
    Step(30);
    EXPECT_EQ(OnStack("OrlunScreen"), !c.closes);
    if (!c.closes) {
      // A screen that stayed is closed by hand, so that the next row starts without it.
      bus().Publish(NavigationChannel::Close(orlun.screen()));
      Step(30);
    }
    EXPECT_FALSE(OnStack("OrlunScreen"));
    // Once closed, its node hears no more curtains.
    closed.clear();
    // Lost is the outcome to send, since it would close an open screen; after a win, silence would
    // prove nothing.
    Curtain(ResultType::Lost, false);
    EXPECT_TRUE(closed.empty());
  }
}

// The same setup with the real menu bar node, whose screen closes on a curtain as well.
class OrlunCurtainTest : public OrlunScreensTest {
 protected:
  OrlunCurtainTest() : OrlunScreensTest(true) {}
};

TEST_F(OrlunCurtainTest, AWinLeavesTheOrlunScreenAndTheMenuBarALossOrAHallOfFameResetClosesBoth) {
  struct Case {
    ResultType result;
    bool hallOfFameReset;
    bool closes;
  };
  const Case cases[] = {{ResultType::Won, false, false},   {ResultType::Won4K, false, false},
                        {ResultType::Lost, false, true},   {ResultType::Forfeit, false, true},
                        {ResultType::Abandon, false, true}, {ResultType::Won, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.result) * 10 + c.hallOfFameReset);
    closed.clear();
    Open(std::make_shared<Orlun::OrlunNavigationChannel::OrlunScreen>(ScreenType::Screen));
    ASSERT_TRUE(OnStack("OrlunScreen"));
    ASSERT_TRUE(OnStack("MenuBarScreen"));
    Curtain(c.result, c.hallOfFameReset);
    EXPECT_EQ(OnStack("OrlunScreen"), !c.closes);
    EXPECT_EQ(OnStack("MenuBarScreen"), !c.closes);
    // Counts the two closes without fixing their order.
    EXPECT_EQ(closed.size(), c.closes ? 2u : 0u);
    // The bar comes first because it lies above the Orlun screen. Nodes that the curtain has
    // already closed are no longer attached and are skipped.
    for (Navigation::Node* node : {static_cast<Navigation::Node*>(&realMenuBarNode), static_cast<Navigation::Node*>(&orlun)}) {
      if (node->isAttached) {
        bus().Publish(NavigationChannel::Close(node->screen()));
        Step(30);
      }
    }
    ASSERT_FALSE(OnStack("MenuBarScreen"));
    // Closed, neither hears another curtain.
    closed.clear();
    Curtain(ResultType::Lost, false);
    EXPECT_TRUE(closed.empty());
  }
}

TEST_F(OrlunScreensTest, TheOrlunScreenPoolsItsItemContainersAndPopups) {
  // Asks the node directly; the Orlun screen is not opened for this.
  const std::optional<NodeResources> resources = orlun.GetResourcePaths();
  ASSERT_TRUE(resources.has_value());
  std::vector<std::string> listed;
  for (const ResourceOptions& entry : resources->GetResources()) {
    // Flattens an entry to one string, so a single comparison covers order, count, type and the
    // wait flag. A pooled entry with a warm-up of 60 and no wait ends in "60 pooled".
    listed.push_back(entry.path.featureSlug.value_or("") + "/" + entry.path.resourceSlug.value_or("") + " " +
                     std::to_string(entry.poolWarmupCount) + (entry.type == ResourceType::Pooled ? " pooled" : " other") +
                     (entry.waitOneFrameAtEnd ? " wait" : ""));
  }
  EXPECT_EQ(listed, (std::vector<std::string>{"OrlunModal/ItemContainer 60 pooled", "OrlunModal/ItemPopup 4 pooled"}));
}

// Opening is enough: within the 30 frames of Open the transition reports its completion, asks for
// its own close and leaves the stack.
TEST_F(OrlunScreensTest, TheStartTransitionCompletesOnceAndGoesAtOnce) {
  Open(std::make_shared<QFNavigationChannel::OrlunTransitionRoundStartScreen>(ScreenType::Modal, std::any()));
  EXPECT_EQ(startsComplete, 1);
  EXPECT_FALSE(OnStack("OrlunTransitionRoundStartScreen"));
  EXPECT_EQ(closed, std::vector<std::string>{"OrlunTransitionRoundStartScreen"});
}

// Tries both ways out on a freshly opened screen. The start count is checked again at the end, so
// that leaving is not announced as a second start.
TEST_F(OrlunScreensTest, TheEndTransitionStaysUntilTheCurtainHasFinishedOrThePlayerClosesIt) {
  for (const bool byCurtain : {true, false}) {
    SCOPED_TRACE(byCurtain ? "curtain" : "close touch");
    endsStarted = 0;
    Open(std::make_shared<QFNavigationChannel::OrlunTransitionRoundEndScreen>(ScreenType::Modal, std::any()));
    EXPECT_EQ(endsStarted, 1);
    // A long idle stretch shows that no timer takes the screen away, in contrast to the start
    // transition.
    Step(600);
    ASSERT_TRUE(OnStack("OrlunTransitionRoundEndScreen"));
    if (byCurtain) {
      Curtain(ResultType::Won, false);
    } else {
      // The touch goes to the modal's own bus, not the shared one, so the screen must be open
      // here, which the assertion above makes sure of.
      end.modal()->myBus().Publish(Events::ModalChannel::AtModalTouchClose(true));
      Step(30);
    }
    EXPECT_FALSE(OnStack("OrlunTransitionRoundEndScreen"));
    EXPECT_EQ(endsStarted, 1);
  }
}

}  // namespace
}  // namespace Quenfold::Testing
