/*
 * Opens the tournament start and win screens through a real navigation manager and measures when
 * they ask to close, then runs single avatar transitions without any navigation.
 * TournamentScreensTest keeps its own clock, which Run advances and the Close listener reads, so
 * the timings can be compared with expected seconds. A fake tournament manager counts starts and
 * has to be announced on the bus before the start screen is valid. The transition tests build two
 * canvases by hand and check which parent the flying element has at given moments.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "economy/shop_channel.h"
#include "navigation/core/manager.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/node_transition_common_element.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "navigation/navigation_fixture.h"
#include "navigation/nodes/feature_nodes.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "tournaments/manager/tournament_manager.h"
#include "tournaments/tree/tournament_transitions.h"
#include "tournaments/tree/tree_templates.h"

namespace Quenfold::Testing {
namespace {

using RAVazuruzud::QFNavigationChannel;

// A manager whose start only counts and marks the tournament started.
class Starts : public TournamentManager {
 public:
  void StartNewTournament() override {
    ++started;
    // Setting the flag as a real start would matters because the start screen's validity depends
    // on it.
    tournamentStarted = true;
  }
  int started = 0;
};

// The tournament screens opened through the navigation over a root screen.
class TournamentScreensTest : public NavigationTest {
 public:
  void SetUp() override {
    NavigationTest::SetUp();
    TreeTemplates::Register(*bundle, withQuests);
    BuildNavigationScene();
    // The flow must know its nodes before the manager is built from it and the first Open is
    // published.
    flow->registrations = {{"ApplicationRoot", &rootNode},
                           {"TournamentStartScreen", &startNode},
                           {"TournamentWinTransitionScreen", &winNode}};
    manager = std::make_unique<Navigation::Manager>(flow);
    manager->Setup();
    bus().AddListener<NavigationChannel::Close>(&owner, [this](NavigationChannel::Close&) {
      // Only the first close request is kept, so a later one cannot shift the measured time.
      if (closedAt < 0.0f) closedAt = now;
    });
    bus().Publish(NavigationChannel::Open(std::make_shared<QFNavigationChannel::ApplicationRoot>()));
    Step();
  }
  void TearDown() override {
    // The sticky message points at the tournaments member, and the listener below captures this
    // fixture; both have to go before the fixture does.
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>();
    EventBus::Instance().RemoveAllListeners(&owner);
    manager.reset();
    NavigationTest::TearDown();
  }
  void Announce() { bus().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(&tournaments)); }
  void Run(float seconds) {
    for (float t = 0.0f; t < seconds; t += kFrame) {
      Step();
      // The clock moves after the frame, so a close during a step is stamped with the time at
      // which that frame began.
      now += kFrame;
    }
  }

  bool withQuests = false;
  RecordingNode rootNode{"root", journal};
  Navigation::TournamentStartScreenNode startNode;
  Navigation::TournamentWinTransitionNode winNode;
  std::shared_ptr<TestFlow> flow = std::make_shared<TestFlow>();
  std::unique_ptr<Navigation::Manager> manager;
  Starts tournaments;
  ListenerOwner owner;
  float now = 0.0f;
  // A negative value means that no close has been requested; time 0 is already a valid moment.
  float closedAt = -1.0f;
};

TEST_F(TournamentScreensTest, TheStartScreenIsValidOnlyWhileNoTournamentRuns) {
  EXPECT_FALSE(startNode.IsValid({})) << "without a manager nothing could start";
  Announce();
  EXPECT_TRUE(startNode.IsValid({}));
  tournaments.tournamentStarted = true;
  EXPECT_FALSE(startNode.IsValid({}));
}

TEST_F(TournamentScreensTest, TheStartScreenStartsATournamentAndGoesAtOnce) {
  // Without this the start node is invalid, as the test above shows.
  Announce();
  bus().Publish(NavigationChannel::Open(std::make_shared<QFNavigationChannel::TournamentStartScreen>()));
  Run(0.5f);
  EXPECT_EQ(tournaments.started, 1);
  EXPECT_GE(closedAt, 0.0f) << "the empty modal finishes as it shows";
  EXPECT_LT(closedAt, 0.3f);
  EXPECT_EQ(startNode.modalView(), nullptr);
}

TEST_F(TournamentScreensTest, TheWinTransitionGoesByItselfTwoAndAHalfSecondsAfterComingIn) {
  bus().Publish(NavigationChannel::Open(std::make_shared<QFNavigationChannel::TournamentWinTransitionScreen>()));
  // The close is due at 0.4 + 2.5 = 2.9 s, so at 2.7 s the screen must still be up, and the
  // further 0.5 s takes the clock past it.
  Run(2.7f);
  ASSERT_NE(winNode.modalView(), nullptr);
  EXPECT_LT(closedAt, 0.0f) << "still up 2.5 s after the 0.4 s in-animation began";
  Run(0.5f);
  // In-animation 0.4 s, then 2.5 s.
  EXPECT_NEAR(closedAt, 2.9f, 0.15f);
  // The close is only a request: the view stays until the out-animations end, so more time is
  // needed before it is null.
  Run(1.5f);
  EXPECT_EQ(winNode.modalView(), nullptr) << "the cup and the screen went out and the node was told";
}

TEST_F(TournamentScreensTest, ATouchClosesTheWinTransitionAtOnce) {
  bus().Publish(NavigationChannel::Open(std::make_shared<QFNavigationChannel::TournamentWinTransitionScreen>()));
  // Stops halfway through the 0.4 s in-animation, which shows that a touch does not have to wait
  // for it to end.
  Run(0.2f);
  ASSERT_NE(winNode.modalView(), nullptr);
  auto* modal = winNode.modalView()->GetSceneObject()->GetComponentInChildren<TournamentWinTransitionModal>(true);
  ASSERT_NE(modal, nullptr);
  Events::ModalChannel::AtModalTouchClose close(false);
  modal->AtModalClickClose(close);
  // No frame runs between the touch and this check, so the request must come from within the call.
  EXPECT_NEAR(closedAt, now, 0.02f);
}

// With quests the win transition waits for the player, and a close touch while a balance bubble is
// open only closes the bubble.
class WinWithQuestsTest : public TournamentScreensTest {
 public:
  // The constructor runs before SetUp, which reads the flag when it registers the templates;
  // setting it in a later step would have no effect on them.
  WinWithQuestsTest() { withQuests = true; }
};

TEST_F(WinWithQuestsTest, ItNeverGoesByItselfAndATouchFirstClosesAnOpenBubble) {
  bus().Publish(NavigationChannel::Open(std::make_shared<QFNavigationChannel::TournamentWinTransitionScreen>()));
  // Well past the 2.9 s at which the screen without quests would have asked to close.
  Run(5.0f);
  ASSERT_NE(winNode.modalView(), nullptr);
  EXPECT_LT(closedAt, 0.0f);
  auto* modal = winNode.modalView()->GetSceneObject()->GetComponentInChildren<TournamentWinTransitionModalWithQuests>(true);
  ASSERT_NE(modal, nullptr);
  int blockerPresses = 0;
  bus().AddListener<ShopChannel::ShopBlockerPressed>(&owner, [&blockerPresses](auto&) { ++blockerPresses; });
  bus().Publish(ShopChannel::BalanceInfoBubbleOpened(true));
  EXPECT_TRUE(modal->balanceBlocker->ActiveSelf());
  Events::ModalChannel::AtModalTouchClose close(false);
  modal->AtModalClickClose(close);
  // The first touch is turned into a blocker press, and the screen's own close is held back.
  EXPECT_EQ(blockerPresses, 1);
  EXPECT_LT(closedAt, 0.0f) << "only the bubble closes";
  // The test reports the bubble as closed itself; from then on the same touch event reaches the
  // screen and closes it.
  bus().Publish(ShopChannel::BalanceInfoBubbleOpened(false));
  modal->AtModalClickClose(close);
  EXPECT_GE(closedAt, 0.0f);
}

TEST_F(WinWithQuestsTest, ABuildWithoutTheQuestsFeatureShowsTheWinWithoutTheirPanel) {
  bus().Publish(NavigationChannel::Open(std::make_shared<QFNavigationChannel::TournamentWinTransitionScreen>()));
  Run(1.0f);
  ASSERT_NE(winNode.modalView(), nullptr);
  // The screen may come up without its quests panel, but the absent feature must not surface as a
  // logged exception.
  EXPECT_FALSE(logs.Contains(platform::LogLevel::Exception, "featureSlug=QuestsV2"));
}

// The node transitions, run on two elements of two canvases.
class Transitions : public UiTest {
 public:
  template <class T>
  struct Open : T {
    using T::StartExitAnimationElement;
  };
  void SetUp() override {
    UiTest::SetUp();
    // Both elements carry the same id, as the leaving and entering versions of one shared avatar.
    from = Canvas("From")->AddComponent<Navigation::NodeTransitionCommonElement>("user_avatar");
    to = Canvas("To")->AddComponent<Navigation::NodeTransitionCommonElement>("user_avatar");
    // Away from the origin, so that arriving there can be told from never having moved.
    to->GetSceneObject()->GetTransform().SetPosition({300.0f, 400.0f, 0.0f});
  }
  // Nests canvas, holder and element, which is why the tests reach the canvas with
  // Parent()->Parent(). The component type is qualified because this method's name hides it.
  SceneObject* Canvas(const char* name) {
    SceneObject* canvas = platform::CreateUiObject(std::string("Canvas") + name);
    canvas->AddComponent<platform::Canvas>();
    SceneObject* holder = platform::CreateUiObject("Holder", canvas);
    return platform::CreateUiObject(name, holder);
  }
  void Run(float seconds) {
    for (float t = 0.0f; t < seconds; t += kFrame) Step();
  }
  SceneObject* Leaving() { return from->GetSceneObject(); }
  Navigation::NodeTransitionCommonElement* from = nullptr;
  Navigation::NodeTransitionCommonElement* to = nullptr;
};

TEST_F(Transitions, FromTheBracketToTheRoundTheAvatarFliesTwoSecondsAndSettlesInItsPlace) {
  Open<NodeTransitionTreeToStart> transition;
  SceneObject* entering = to->GetSceneObject();
  transition.StartExitAnimationElement(from, to);
  EXPECT_EQ(Leaving()->Parent(), entering->Parent()->Parent()) << "it travels on the entering canvas";
  // 1.9 s and 2.1 s bracket the two-second flight: not yet a child of its place at the first,
  // settled there at the second.
  Run(1.9f);
  EXPECT_NE(Leaving()->Parent(), entering);
  Run(0.2f);
  EXPECT_EQ(Leaving()->Parent(), entering);
  EXPECT_NEAR(Leaving()->GetTransform().Position().x, 300.0f, 0.5f);
}

TEST_F(Transitions, FromTheBracketToTheWinScreenTheWinnerTakesTheWinScreensPlace) {
  Open<NodeTransitionTreeToTWin> transition;
  SceneObject* place = to->GetSceneObject();
  // Taken before the flight, because the entering element is removed at its end and could no
  // longer be asked for its parent.
  SceneObject* placeParent = place->Parent();
  Leaving()->GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
  transition.StartExitAnimationElement(from, to);
  Run(0.8f);
  EXPECT_EQ(Leaving()->Parent(), placeParent);
  EXPECT_FLOAT_EQ(Leaving()->GetTransform().LocalScale().x, 1.0f);
  // Gives the removal of the replaced avatar two frames to take effect before the lookup by name.
  Step(2);
  EXPECT_EQ(placeParent->Find("To"), nullptr) << "the win screen's own avatar is gone";
}

TEST_F(Transitions, AnElementGoneDuringTheFlightIsLeftAlone) {
  Open<NodeTransitionTreeToTWin> transition;
  // The canvas is looked up while the entering element still exists; it outlives that element and
  // remains the expected parent.
  SceneObject* canvasTo = to->GetSceneObject()->Parent()->Parent();
  transition.StartExitAnimationElement(from, to);
  SceneObject::Destroy(to->GetSceneObject());
  Run(1.0f);
  EXPECT_EQ(Leaving()->Parent(), canvasTo) << "still where it flew, nothing to take over";
}

TEST_F(Transitions, ToTheTournamentLeaderboardTheElementChangesCanvasAfterASecondAndAHalf) {
  Open<NodeTransitionTWinToLTournament> transition;
  SceneObject* before = Leaving()->Parent();
  transition.StartExitAnimationElement(from, to);
  // The change of canvas falls between 1.5 s and 1.7 s, so the old parent is checked first and the
  // new one after the short second run.
  Run(1.5f);
  EXPECT_EQ(Leaving()->Parent(), before);
  Run(0.2f);
  EXPECT_EQ(Leaving()->Parent(), to->GetSceneObject()->Parent()->Parent());
}

TEST_F(Transitions, ToTheLeaderboardWinScreenTheElementChangesCanvasAtOnce) {
  Open<NodeTransitionTWinToLWin> transition;
  transition.StartExitAnimationElement(from, to);
  EXPECT_EQ(Leaving()->Parent(), to->GetSceneObject()->Parent()->Parent());
}

}  // namespace
}  // namespace Quenfold::Testing
