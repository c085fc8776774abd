/*
 * Checks how the transitions component sequences two modals, one closing and one opening, and how
 * single transition objects pair their shared elements. A closing modal whose class is the source
 * of a registered pair is held for a frame; if its partner opens in that time, the source plays
 * its exit and the target enters after it, otherwise the source leaves at once. The fixture opens
 * and closes screens over the bus, steps frames and plays the content's part by reporting its
 * animations as finished. The pairing tests skip the lookup and set both nodes on the transition
 * by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "navigation/core/manager.h"
#include "navigation/core/modal.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/node_transition.h"
#include "navigation/core/node_transition_common_element.h"
#include "navigation/core/node_transition_list.h"
#include "navigation/core/node_transitions_view_model.h"
#include "navigation/core/slot_channel.h"
#include "navigation/navigation_fixture.h"
#include "platform/scene/scene_object.h"

namespace Quenfold::Testing {
namespace {

using Navigation::NodeTransition;
using Navigation::NodeTransitionCommonElement;
using Navigation::NodeTransitionList;
using Navigation::NodeTransitionsViewModel;
using Strings = std::vector<std::string>;

// Nodes named as the registered transitions name them; the content of their modals plays its
// entrance and exit when the transitions allow it.
class TournamentTreeNode : public RecordingNode {
 public:
  using RecordingNode::RecordingNode;
};
// The lookup goes by class name. This class is the target of the pair that starts at
// TournamentTreeNode and the source of two more, so renaming it would take it out of the table.
class GameStartNode : public RecordingNode {
 public:
  using RecordingNode::RecordingNode;
};
// Stands in none of the registered pairs, which makes it the modal that enters and leaves without
// a transition.
class PlainNode : public RecordingNode {
 public:
  using RecordingNode::RecordingNode;
};

// Its modal is done as soon as it shows, as a modal that only announces something is.
class FinishesOnShowNode : public RecordingNode {
 public:
  using RecordingNode::RecordingNode;
  void ShowModal() override {
    RecordingNode::ShowModal();
    // Called while the modal is still entering. The base call has to come first, as it creates the
    // view that is finished here, and the view can be absent when nothing was shown.
    if (modalView() != nullptr) modalView()->Finish();
  }
};

// No name is passed to the base, yet the fixture registers the nodes under these struct names.
// Renaming a struct therefore means renaming its registration as well.
struct TreeScreen : QFScreen {
  TreeScreen() : QFScreen(false, ScreenType::Modal) {}
};
struct StartScreen : QFScreen {
  StartScreen() : QFScreen(false, ScreenType::Modal) {}
};
struct PlainModalScreen : QFScreen {
  PlainModalScreen() : QFScreen(false, ScreenType::Modal) {}
};
struct BriefScreen : QFScreen {
  BriefScreen() : QFScreen(false, ScreenType::Modal) {}
};
// The one screen here on the Popup layer, which lies in front of the Modal layer whatever the
// order of opening.
struct PopupScreen : QFScreen {
  PopupScreen() : QFScreen(false, ScreenType::Popup) {}
};

class TransitionsTest : public NavigationTest {
 public:
  TransitionsTest() {
    // One content template for each node. The names must match the last constructor argument of
    // the nodes below, by which a node finds its content.
    for (const char* resource : {"tree", "start", "plain", "popup", "brief"}) AddContentTemplate(resource, resource, {});
    BuildNavigationScene();
    // Taken from the services after the scene has been built. The tests use the pointer without a
    // check.
    transitions = services->GetComponent<NodeTransitionsViewModel>();
    flow->registrations = {{"TreeScreen", &tree}, {"StartScreen", &start}, {"PlainModalScreen", &plain},
                           {"PopupScreen", &popup}, {"BriefScreen", &brief}};
    manager = std::make_unique<Navigation::Manager>(flow);
    manager->Setup();
    bus().AddListener<SlotChannel::CurrentModalChanged>(&owner, [this](SlotChannel::CurrentModalChanged& e) {
      // An empty front is written down as "none", so that the front going away is an entry of its
      // own in the list.
      fronts.push_back(e.modalVM ? e.modalVM->ContentName() : std::string("none"));
    });
  }

  template <class Screen>
  std::shared_ptr<QFScreen> Open() {
    auto screen = std::make_shared<Screen>();
    bus().Publish(NavigationChannel::Open(screen));
    // The caller keeps the object to close exactly the screen that it opened.
    return screen;
  }
  void Close(const std::shared_ptr<QFScreen>& screen) { bus().Publish(NavigationChannel::Close(screen)); }
  static bool Shown(const RecordingNode& node) { return node.isVisible(); }
  // Plays the content's side of the hand-shakes the transitions allowed.
  static void PlayAllowed(RecordingNode& node) {
    if (node.modal() == nullptr) return;
    if (node.modal()->CurrentStatus() == Modals::Status::Enter) node.AfterEnterAnimationFinished();
    // The modal is looked up again, since the end of the entrance may already have closed it. A
    // modal that was waiting to leave can go through both steps in one call.
    if (node.modal() != nullptr && node.modal()->CurrentStatus() == Modals::Status::Exit) node.AfterExitAnimationFinished();
  }

  TournamentTreeNode tree{"tree", journal, true, "tree"};
  GameStartNode start{"start", journal, true, "start"};
  PlainNode plain{"plain", journal, true, "plain"};
  PlainNode popup{"popup", journal, true, "popup"};
  FinishesOnShowNode brief{"brief", journal, true, "brief"};
  std::shared_ptr<TestFlow> flow = std::make_shared<TestFlow>();
  std::unique_ptr<Navigation::Manager> manager;
  NodeTransitionsViewModel* transitions = nullptr;
  ListenerOwner owner;
  Strings fronts;
};

TEST(NodeTransitionList, KeepsOneEntryPerTypePairInOrderAndFindsTheFirstMatch) {
  NodeTransitionList list;
  auto first = std::make_shared<NodeTransition>("TournamentTreeNode", "GameStartNode");
  auto second = std::make_shared<NodeTransition>("TournamentTreeNode", "PlainNode");
  list.Add(first);
  list.Add(second);
  // The same pair of names with other flags counts as a duplicate and is dropped: the count stays
  // 2, and the lookups below still return the object that was added first.
  list.Add(std::make_shared<NodeTransition>("TournamentTreeNode", "GameStartNode", false, true));
  ASSERT_EQ(list.Count(), 2);
  TournamentTreeNode tree{"t", std::make_shared<std::vector<std::string>>()};
  PlainNode plain{"p", std::make_shared<std::vector<std::string>>()};
  // Both entries start at TournamentTreeNode, so this returns the earlier one. The order of adding
  // decides between several matches.
  EXPECT_EQ(list.ContainsFrom(tree), first);
  EXPECT_EQ(list.Contains(tree, plain), second);
  EXPECT_EQ(list.ContainsTo(plain), second);
  EXPECT_EQ(list.ContainsFrom(plain), nullptr);
  EXPECT_TRUE(first->Equals(&tree, nullptr) == false);
  EXPECT_EQ(first->ToString(), "[NodeTransitionList]TournamentTreeNode to GameStartNode");
  // The hash rests on the two names, so two separate objects for the same pair hash alike, as
  // their equality requires.
  EXPECT_EQ(first->Hash(), NodeTransition("TournamentTreeNode", "GameStartNode").Hash());
  // Removal goes by equality too: the argument is a new object, and it takes out the first entry.
  // Shift then hands out the remaining one, and null once the list is empty.
  list.Remove(NodeTransition("TournamentTreeNode", "GameStartNode"));
  EXPECT_EQ(list.Shift(), second);
  EXPECT_EQ(list.Shift(), nullptr);
}

TEST_F(TransitionsTest, RegistersTheSixTransitionsInTableOrder) {
  struct Row {
    const char* from;
    const char* to;
    bool hideTo;
    bool showBoth;
  };
  // The order is part of the contract, since a lookup by source or target takes the first match.
  // TournamentTreeNode, GameStartNode and TournamentWinTransitionNode each appear as the source of
  // two rows.
  const Row rows[] = {{"TournamentTreeNode", "GameStartNode", true, false},
                      {"GameStartNode", "GameNode", false, true},
                      {"GameStartNode", "PracticeGameNode", false, true},
                      {"TournamentTreeNode", "TournamentWinTransitionNode", true, false},
                      {"TournamentWinTransitionNode", "LeaderboardWinNode", true, false},
                      {"TournamentWinTransitionNode", "LeaderboardTournamentNode", true, false}};
  const auto& database = NodeTransitionsViewModel::Instance().database().GetDatabase();
  // Stops the test on a wrong count, so the loop cannot index past the end of the shorter table.
  ASSERT_EQ(database.size(), std::size(rows));
  for (std::size_t i = 0; i < database.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(database[i]->fromNodeType, rows[i].from);
    EXPECT_EQ(database[i]->toNodeType, rows[i].to);
    EXPECT_EQ(database[i]->hideToModalWhileFromExits, rows[i].hideTo);
    EXPECT_EQ(database[i]->showBothModalsAtFoundTransitions, rows[i].showBoth);
  }
}

TEST(NodeTransitionsInstance, IsRefusedBeforeTheComponentStarted) {
  // Other tests in the same process may have left an instance behind. Without the reset this test
  // would depend on the order in which the tests run.
  NavigationTest::ResetNavigation();
  EXPECT_THROW(NodeTransitionsViewModel::Instance(), Exception);
}

TEST_F(TransitionsTest, TheBracketClosingAsTheRibbonOpensSequencesTheTwoModals) {
  auto treeScreen = Open<TreeScreen>();
  // Opened over the bracket and closed again, so the transition starts from a bracket that has
  // come back into view and not from a fresh one.
  auto plainScreen = Open<PlainModalScreen>();
  Close(plainScreen);
  Step(2);
  ASSERT_TRUE(Shown(tree));
  journal->clear();
  Close(treeScreen);
  // Opened in the same frame as the close before it. This is what makes the pair: the bracket is
  // waiting as a source when the ribbon asks for its entrance.
  Open<StartScreen>();
  EXPECT_TRUE(Shown(tree)) << "the bracket stays until the next frame";
  EXPECT_FALSE(Shown(start)) << "the ribbon waits hidden";
  Step();
  ASSERT_NE(transitions->CurrentRunningTransition(), nullptr);
  EXPECT_EQ(tree.modal()->CurrentStatus(), Modals::Status::Exit) << "the bracket plays its exit";
  EXPECT_FALSE(Shown(start));
  // Reports the bracket's exit as finished. The ribbon's entrance starts inside this call with no
  // further frame, and the transition is already cleared when the call returns.
  PlayAllowed(tree);
  ASSERT_NE(start.modal(), nullptr);
  EXPECT_TRUE(Shown(start));
  EXPECT_EQ(start.modal()->CurrentStatus(), Modals::Status::Enter) << "the ribbon plays its entrance";
  EXPECT_EQ(transitions->CurrentRunningTransition(), nullptr);
  EXPECT_EQ(transitions->DumpStack(), "/GameStartNode/");
}

TEST_F(TransitionsTest, TheRibbonOpeningBeforeTheBracketClosesFindsNoTransition) {
  auto treeScreen = Open<TreeScreen>();
  Step(2);
  // The partner is looked for when the ribbon opens. The bracket is not leaving at this moment, so
  // no pair is found, and the close notice that follows does not make up for it.
  Open<StartScreen>();
  // The bracket's close notice comes after the ribbon's open notice.
  bus().Publish(NavigationChannel::AutoClose(treeScreen));
  Step();
  EXPECT_EQ(transitions->CurrentRunningTransition(), nullptr);
  EXPECT_EQ(tree.modal(), nullptr) << "the bracket left without its exit";
  ASSERT_NE(start.modal(), nullptr);
  EXPECT_EQ(start.modal()->CurrentStatus(), Modals::Status::Visible) << "the ribbon entered without its entrance";
}

TEST_F(TransitionsTest, ASourceClosingAloneLeavesOneFrameLaterAtOnce) {
  auto treeScreen = Open<TreeScreen>();
  Step(2);
  Close(treeScreen);
  // Still there after the close, because a target could open within the same frame. None does, so
  // one Step later the modal is gone without having played an exit.
  EXPECT_NE(tree.modal(), nullptr);
  Step();
  EXPECT_EQ(tree.modal(), nullptr);
}

TEST_F(TransitionsTest, ANodeThatIgnoresTheEnterTransitionNeverWaits) {
  auto treeScreen = Open<TreeScreen>();
  Step(2);
  Close(treeScreen);
  // Set before the screen opens, as it decides whether the node waits for the leaving source. With
  // it the modal is Visible at once, although the bracket is still held.
  plain.ignoreEnterTransition = true;
  Open<PlainModalScreen>();
  ASSERT_NE(plain.modal(), nullptr);
  EXPECT_EQ(plain.modal()->CurrentStatus(), Modals::Status::Visible);
}

TEST_F(TransitionsTest, ThePopupIsInFrontWhateverTheOrderAndEachChangeIsAnnouncedOnce) {
  auto popupScreen = Open<PopupScreen>();
  auto plainScreen = Open<PlainModalScreen>();
  EXPECT_EQ(transitions->GetTopNode(), &popup) << "the later modal stays behind the popup";
  Close(plainScreen);
  Close(popupScreen);
  EXPECT_EQ(transitions->GetTopNode(), nullptr);
  // Four changes to the stack give two announcements. The plain modal opens and closes behind the
  // popup, so the front is the same before and after, and nothing is published for either step.
  EXPECT_EQ(fronts, (Strings{"popup", "none"}));
}

TEST_F(TransitionsTest, AModalThatFinishesWhileItEntersIsNeverTheFrontModal) {
  Open<PlainModalScreen>();
  Step(2);
  ASSERT_EQ(transitions->GetTopNode(), &plain);
  // The brief modal finishes inside its own ShowModal. It has to disappear from the stack as well,
  // or the plain modal under it would not get the front back.
  Open<BriefScreen>();
  Step(3);
  EXPECT_EQ(brief.modal(), nullptr) << "the brief modal is gone";
  EXPECT_EQ(transitions->GetTopNode(), &plain) << "the modal under it is in front again";
  EXPECT_EQ(transitions->DumpStack(), "/PlainNode/");
}

TEST_F(TransitionsTest, AResetWaitsAFrameAndThenForTheRunningTransition) {
  int resets = 0;
  bus().AddListener<NavigationChannel::ResetStack>(&owner, [&](auto&) { ++resets; });
  bus().Publish(NavigationChannel::CloseTransitionsAndResetStack());
  // Even with no transition running the reset is held back for a frame, so the request and the
  // reset fall into different frames.
  EXPECT_EQ(resets, 0);
  Step();
  EXPECT_EQ(resets, 1);

  auto treeScreen = Open<TreeScreen>();
  Step(2);
  Close(treeScreen);
  Open<StartScreen>();
  Step();
  ASSERT_NE(transitions->CurrentRunningTransition(), nullptr);
  bus().Publish(NavigationChannel::CloseTransitionsAndResetStack());
  Step(3);
  // Three frames have passed, more than the single frame of the first case, so it is the running
  // transition that holds the reset back. It is released inside the PlayAllowed call below.
  EXPECT_EQ(resets, 1) << "the ribbon has not started entering";
  PlayAllowed(tree);
  EXPECT_EQ(resets, 2);
}

TEST_F(TransitionsTest, OnlyTheLastCallbackAddedToARunningTransitionRuns) {
  int ran = 0;
  transitions->AddCallbackToCurrentTransition([&] { ran += 1; });
  EXPECT_EQ(ran, 1) << "without a transition the callback runs at once";
  auto treeScreen = Open<TreeScreen>();
  Step(2);
  Close(treeScreen);
  Open<StartScreen>();
  Step();
  transitions->AddCallbackToCurrentTransition([&] { ran += 10; });
  transitions->AddCallbackToCurrentTransition([&] { ran += 100; });
  PlayAllowed(tree);
  // The weights tell which callbacks ran: 1 from the immediate one plus 100 from the last one.
  // Both waiting callbacks would give 111, and the first of them alone would give 11.
  EXPECT_EQ(ran, 101);
}

TEST_F(TransitionsTest, ClosingANodeThatWasNeverOpenedRaises) {
  auto plainScreen = std::make_shared<PlainModalScreen>();
  // The failure does not reach the caller: Publish returns normally and the error is found in the
  // log, with the class name of the node that was never opened.
  bus().Publish(NavigationChannel::AutoClose(plainScreen));
  EXPECT_TRUE(logs.Contains("TransitionManager - cannot close modal because was not opened previously PlainNode"));
}

// Shared elements of the two modals pair by id; a disabled tag takes part in no pair.
class PairingTransition : public NodeTransition {
 public:
  using NodeTransition::NodeTransition;
  Strings pairs;

 protected:
  // Both hooks write the pair down in place of animating it, which leaves the choice and the order
  // of the pairs as the thing under test. The enter hook adds a prefix to keep the two phases
  // apart.
  void StartExitAnimationElement(NodeTransitionCommonElement* from, NodeTransitionCommonElement* to) override {
    pairs.push_back(from->GetSceneObject()->Name() + ">" + to->GetSceneObject()->Name());
  }
  void StartEnterAnimationElement(NodeTransitionCommonElement* from, NodeTransitionCommonElement* to) override {
    pairs.push_back("enter " + from->GetSceneObject()->Name() + ">" + to->GetSceneObject()->Name());
  }
};

TEST_F(TransitionsTest, SharedElementsPairByIdAndDisabledTagsStayOut) {
  Open<TreeScreen>();
  Open<PopupScreen>();
  auto tag = [](Modals::ModalViewModel* view, const char* name, const char* id) {
    platform::SceneObject* object = platform::CreateUiObject(name, view->myContentGO.Get());
    return object->AddComponent<NodeTransitionCommonElement>(id);
  };
  tag(tree.modalView(), "A1", "avatar");
  tag(tree.modalView(), "A2", "avatar");
  tag(tree.modalView(), "Off", "avatar")->SetEnabled(false);
  tag(tree.modalView(), "Cup", "cup");
  tag(popup.modalView(), "B", "avatar");
  // The names given here do not have to fit the nodes. The lookup is not used, because fromNode
  // and toNode are set directly.
  PairingTransition t("TournamentTreeNode", "PlainNode");
  t.fromNode = &tree;
  t.toNode = &popup;
  t.StartExitAnimation();
  t.StartEnterAnimation();
  // Both avatars of the source pair with the single one of the target. "Cup" has no partner with
  // its id, and "Off" is disabled, so neither appears in the list.
  EXPECT_EQ(t.pairs, (Strings{"A1>B", "A2>B", "enter A1>B", "enter A2>B"}));

  PairingTransition noView("TournamentTreeNode", "PlainNode");
  noView.fromNode = &tree;
  // The plain node was never opened and has no modal view. The transition must note this and pair
  // nothing, not follow the missing view.
  noView.toNode = &plain;
  noView.StartExitAnimation();
  EXPECT_TRUE(logs.Contains("StartExitAnimation toNode.modalView is null"));
  EXPECT_TRUE(noView.pairs.empty());
}

TEST_F(TransitionsTest, TheRibbonToRoundTransitionFliesTheSharedElementToItsPlace) {
  Open<TreeScreen>();
  Open<PopupScreen>();
  platform::SceneObject* flying = platform::CreateUiObject("Flying", tree.modalView()->myContentGO.Get());
  platform::SceneObject* target = platform::CreateUiObject("Target", popup.modalView()->myContentGO.Get());
  flying->AddComponent<NodeTransitionCommonElement>("avatar");
  target->AddComponent<NodeTransitionCommonElement>("avatar");
  target->GetTransform().SetPosition({300.0f, 500.0f, 0.0f});
  // Starts inactive, so that the last check proves that the end of the flight switched it on.
  target->SetActive(false);
  Navigation::NodeTransitionStartToGame t("TournamentTreeNode", "PlainNode");
  t.fromNode = &tree;
  t.toNode = &popup;
  t.StartExitAnimation();
  // Has to cover the whole flight and the switch at its end. If the flight is made longer, this
  // number must grow with it.
  Step(70);
  EXPECT_NEAR(flying->GetTransform().Position().x, 300.0f, 0.5f);
  EXPECT_NEAR(flying->GetTransform().Position().y, 500.0f, 0.5f);
  EXPECT_FALSE(flying->ActiveSelf()) << "the travelling copy is done";
  EXPECT_TRUE(target->ActiveSelf()) << "the round screen's own element shows";
}

}  // namespace
}  // namespace Quenfold::Testing
