/*
 * Decides when the modals of opening and closing screens enter and leave, so that known pairs of
 * nodes change in sequence. Open and close events either show or hide a node at once or put it on
 * a waiting list for some frames. Update counts those frames down and looks for pairs among the
 * waiting nodes; matches go to a queue and run one at a time. In a run, the end of the leaving
 * node's exit starts the other node's enter, whose end frees the slot for the next. Start has to
 * run before Instance can be used.
 */
#include "navigation/core/node_transitions_view_model.h"

#include <algorithm>
#include <exception>
#include <typeinfo>
#include <utility>

#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/exceptions.h"
#include "core/util/debug_log.h"
#include "core/util/logger.h"
#include "core/util/type_name.h"
#include "navigation/core/modal.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/node.h"
#include "navigation/core/node_transition.h"
#include "navigation/core/qf_screen.h"
#include "navigation/core/slot_channel.h"
#include "platform/frame/routine.h"
#include "platform/scene/scene_object.h"
#include "platform/system/crash_reporter.h"

namespace Quenfold::Navigation {

namespace {

std::string TextOf(const Node* node) { return node ? NodeTransition::ClassNameOf(*node) : std::string("null"); }

void Debug(const std::string& line) { DebugLog::Text("NTVM " + line); }

bool InList(const std::vector<std::pair<Node*, int>>& list, Node* node) {
  return std::any_of(list.begin(), list.end(), [node](const auto& e) { return e.first == node; });
}

void Erase(std::vector<std::pair<Node*, int>>& list, Node* node) {
  std::erase_if(list, [node](const auto& e) { return e.first == node; });
}

}  // namespace

// Set at the end of Start and cleared when that object is destroyed; Instance throws while it is
// null.
NodeTransitionsViewModel* NodeTransitionsViewModel::_instance = nullptr;

NodeTransitionsViewModel::NodeTransitionsViewModel() = default;

// Made on first use, so factories can be added during static initialisation whatever the order of
// the source files.
std::vector<NodeTransitionsViewModel::TransitionFactory>& NodeTransitionsViewModel::Factories() {
  static std::vector<TransitionFactory> factories;
  return factories;
}

// Has to happen before Start, which asks each factory once for its transition.
void NodeTransitionsViewModel::AddTransitionFactory(TransitionFactory factory) {
  if (factory) Factories().push_back(std::move(factory));
}

NodeTransitionsViewModel::~NodeTransitionsViewModel() {
  // The check keeps an older object's end from clearing a newer instance.
  if (_instance == this) _instance = nullptr;
}

NodeTransitionsViewModel& NodeTransitionsViewModel::Instance() {
  if (_instance == nullptr) throw Exception("Wait for instance init!");
  return *_instance;
}

void NodeTransitionsViewModel::Start() {
  QFBehaviour::Start();
  for (ScreenType layer : {ScreenType::Screen, ScreenType::Modal, ScreenType::Popup}) modalsOrderOnScene[layer];
  eventBus->AddListener<StickyChannel::RegisterNode>(
      this, [this](StickyChannel::RegisterNode& e) { RegisterNode(e.screenName, e.node); });
  eventBus->AddListener<NavigationChannel::AutoOpen>(this,
                                                     [this](NavigationChannel::AutoOpen& e) { AtAutoOpen(e.screen); });
  eventBus->AddListener<NavigationChannel::AutoClose>(
      this, [this](NavigationChannel::AutoClose& e) { AtAutoClose(e.sender); });
  eventBus->AddListener<NavigationChannel::CloseTransitionsAndResetStack>(
      this, [this](NavigationChannel::CloseTransitionsAndResetStack& e) {
        StartRoutine(ResetAfterFrame(e.args()));
      });
  // Factories come before the built-in pairs below: a pair supplied here is then found by Has, and
  // its plain version is left out. A factory may return null and is skipped.
  for (const TransitionFactory& factory : Factories()) {
    if (std::shared_ptr<NodeTransition> transition = factory(); transition && !database_.Has(*transition)) {
      database_.Add(std::move(transition));
    }
  }
  // Without the tournaments' own transitions these pairs run as plain sequenced changes.
  auto plain = [this](std::shared_ptr<NodeTransition> transition) {
    if (!database_.Has(*transition)) database_.Add(std::move(transition));
  };
  plain(std::make_shared<NodeTransition>("TournamentTreeNode", "GameStartNode", true, false));
  plain(std::make_shared<NodeTransitionStartToGame>("GameStartNode", "GameNode"));
  plain(std::make_shared<NodeTransitionStartToGame>("GameStartNode", "PracticeGameNode"));
  plain(std::make_shared<NodeTransition>("TournamentTreeNode", "TournamentWinTransitionNode", true, false));
  plain(std::make_shared<NodeTransition>("TournamentWinTransitionNode", "LeaderboardWinNode", true, false));
  plain(std::make_shared<NodeTransition>("TournamentWinTransitionNode", "LeaderboardTournamentNode", true, false));
  // Set last, so that Instance does not hand out an object whose transitions are still being
  // added.
  _instance = this;
}

// The arguments are taken by value, so the coroutine keeps its own copy across the wait, when the
// event that carried them may be gone.
platform::Routine NodeTransitionsViewModel::ResetAfterFrame(std::any args) {
  // One frame later, and after the running transition, the waiting lists go and the stack resets.
  co_await platform::NextFrame();
  // Clearing comes before publishing; the other way round, nodes that listeners of the reset put
  // on the lists would be wiped.
  AddCallbackToCurrentTransition([this, args] {
    ForceClear();
    NavigationChannel::ResetStack reset;
    reset.SetArgs(args);
    eventBus->Publish(reset);
  });
}

void NodeTransitionsViewModel::RegisterNode(const std::string& screenName, Node* node) {
  // Remembered by name so that AtAutoOpen does not report a missing node for such a screen.
  if (node != nullptr && !node->hasModal) screensWithoutModal.insert(screenName);
  // The first node registered for a screen name stays; later ones are ignored.
  if (node == nullptr || !node->hasModal || nodeList.contains(screenName)) return;
  nodeList.emplace(screenName, node);
  // A node registered under two screen names is listed once here, since DumpStack and
  // ShowOrHideOthers walk this list.
  if (!nodeStatus.contains(node)) registered.push_back(node);
  nodeStatus[node] = NodeStatus::Detached;
}

// A node that was never registered counts as detached.
NodeTransitionsViewModel::NodeStatus NodeTransitionsViewModel::StatusOf(Node* node) const {
  auto it = nodeStatus.find(node);
  return it == nodeStatus.end() ? NodeStatus::Detached : it->second;
}

Modals::Modal* NodeTransitionsViewModel::GetTopModal() const { return topModal ? topModal->modal() : nullptr; }

Modals::ModalViewModel* NodeTransitionsViewModel::GetTopModalView() const {
  return topModal ? topModal->modalView() : nullptr;
}

// Nodes appear in the order of registration, not of opening: "/TournamentTreeNode/GameStartNode/",
// or just "/" when none is attached.
std::string NodeTransitionsViewModel::DumpStack() const {
  std::string out = "/";
  for (Node* node : registered) {
    if (StatusOf(node) == NodeStatus::Attached) out += TextOf(node) + "/";
  }
  return out;
}

void NodeTransitionsViewModel::LogStack() const { Debug("Modal Stack: " + DumpStack()); }

// With skipEnterAnimation the node goes straight to its finished state and the callback is not
// used; callers that skip pass null.
void NodeTransitionsViewModel::NodeEnter(Node* node, std::function<void()> callback, bool skipEnterAnimation) {
  Debug("NodeEnter " + TextOf(node));
  // Ordered before it shows: a modal that finishes while it enters leaves the order again, and is
  // never taken for the front modal.
  if (node->screen() != nullptr) {
    auto& order = modalsOrderOnScene[node->screen()->screenType];
    // Erasing first moves a node that enters again to the end, the front-most place, and keeps it
    // from being listed twice.
    std::erase(order, node);
    order.push_back(node);
  }
  node->ShowModal();
  if (skipEnterAnimation) {
    node->AfterEnterAnimationFinished();
  } else {
    node->SetStartEnterAnimationAllowed(std::move(callback));
  }
  // The node is already shown by now, so a failure in the history, the crash tab or the search is
  // logged and does not stop the caller.
  try {
    lastAttachedModals.Add(TextOf(node));
    // One text of the list for the crash tab and the log line.
    std::string attached = lastAttachedModals.GetAllAsString();
    // The line has to be built before the text is moved into the crash reporter.
    const std::string line = "lastAttachedModals: " + attached;
    platform::CrashReporter::AddToTab(kCrashTab, "lastAttachedModals", std::move(attached));
    Debug(line);
    FindTopModal();
  } catch (const std::exception& error) {
    Logger::Exception(error);
  }
}

// As in NodeEnter, the callback counts only when the animation is not skipped.
void NodeTransitionsViewModel::NodeExit(Node* node, std::function<void()> callback, bool skipExitAnimation) {
  Debug("NodeExit " + TextOf(node));
  // The node's screen goes with its modal; keep it for the order list.
  std::shared_ptr<QFScreen> screen = node->screen();
  if (skipExitAnimation) {
    node->AfterExitAnimationFinished();
  } else {
    node->SetStartExitAnimationAllowed(std::move(callback));
  }
  try {
    lastDettachedModals.Add(TextOf(node));
    platform::CrashReporter::AddToTab(kCrashTab, "lastDettachedModals", lastDettachedModals.GetAllAsString());
    // The node leaves the order without waiting for its exit callback, so the modal below it can
    // become the front one while it still animates out.
    if (screen != nullptr) std::erase(modalsOrderOnScene[screen->screenType], node);
    FindTopModal();
  } catch (const std::exception& error) {
    Logger::Exception(error);
  }
}

// Layers are searched from popup to screen and each from its newest entry, taking the first node
// that has a view and is visible. With a hidden popup and two visible screens, the screen entered
// later is the front.
void NodeTransitionsViewModel::FindTopModal() {
  try {
    Node* front = nullptr;
    for (ScreenType layer : {ScreenType::Popup, ScreenType::Modal, ScreenType::Screen}) {
      const auto& order = modalsOrderOnScene[layer];
      for (auto it = order.rbegin(); it != order.rend() && front == nullptr; ++it) {
        if ((*it)->modalView() != nullptr && (*it)->isVisible()) front = *it;
      }
      if (front != nullptr) break;
    }
    // Listeners hear only of changes. When no modal is left, the slot event still goes out, with
    // null, but the debug event does not.
    if (front == topModal) return;
    // Stored before publishing, so a listener that asks GetTopModal gets the new one.
    topModal = front;
    if (front != nullptr) {
      DebugLog::Text("NTVM the front/top modal is " + TextOf(front));
      DebugChannel::CurrentModal current;
      current.modalName = TextOf(front) + "  " + (front->screen() ? front->screen()->name() : std::string()) + " " +
                          front->modalView()->ContentName();
      eventBus->Publish(current);
    }
    eventBus->Publish(SlotChannel::CurrentModalChanged(front ? front->modalView() : nullptr));
  } catch (const std::exception& error) {
    Logger::Warn(std::string("NodeTransitionsViewModel.FindTopModal caught exception ") + error.what());
  }
}

// Tries four ways in order: enter at once if the node ignores transitions, wait as a possible
// target, wait as a possible start, or enter directly.
void NodeTransitionsViewModel::AtAutoOpen(const std::shared_ptr<QFScreen>& screen) {
  if (screen == nullptr) return Logger::Error("NTVM Node attached but ev.screen is null");
  auto found = nodeList.find(screen->name());
  if (found == nodeList.end()) {
    if (!screen->IsMetaScreen && !screensWithoutModal.contains(screen->name())) {
      Logger::Error("NTVM attached a screen but cannot find the node " + screen->name());
    }
    return LogStack();
  }
  Node* node = found->second;
  if (StatusOf(node) == NodeStatus::Attached) {
    return Logger::Error("TransitionManager - cannot open modal because was not closed previously " + TextOf(node));
  }
  // Set before the choice below, so a second open without a close in between is refused even while
  // the node still waits.
  nodeStatus[node] = NodeStatus::Attached;
  if (node->ignoreEnterTransition) {
    Debug("Quick fix show faster then usual " + TextOf(node));
    return NodeEnter(node, nullptr, true);
  }
  // Another node already waits as a start, so this one may be its target. While TournamentTreeNode
  // waits, an opening GameStartNode lands here and stays hidden until the search pairs them or its
  // frames run out.
  if (!fromWaitingList.empty()) {
    if (!InList(toWaitingList, node)) {
      Debug("Put open node to waiting list (1)" + TextOf(node));
      toWaitingList.emplace_back(node, framesToWait);
      ResumeUpdates();
      node->HideModal();
    }
    return LogStack();
  }
  // A node that can start a transition is held back even as it opens, since its target may open
  // within the next frames. If none does, ClearWaitingLists enters it.
  if (database_.ContainsFrom(*node) != nullptr) {
    Debug("Put open node to waiting list (2) " + TextOf(node));
    fromWaitingList.emplace_back(node, framesToWait);
    ResumeUpdates();
    return LogStack();
  }
  NodeEnter(node, nullptr, true);
  LogStack();
}

// A null sender or an unknown screen only logs the stack. Closing a detached node throws, whereas
// opening an attached one is just logged.
void NodeTransitionsViewModel::AtAutoClose(const std::shared_ptr<QFScreen>& sender) {
  auto found = sender ? nodeList.find(sender->name()) : nodeList.end();
  if (found == nodeList.end()) return LogStack();
  Node* node = found->second;
  if (StatusOf(node) == NodeStatus::Detached) {
    throw Exception("TransitionManager - cannot close modal because was not opened previously " + TextOf(node));
  }
  nodeStatus[node] = NodeStatus::Detached;
  if (node->ignoreExitTransition) {
    Debug("Quick fix close game faster then usual " + TextOf(node));
    return NodeExit(node, nullptr, true);
  }
  // No known transition leaves this node, so it can exit at once, unless the running transition or
  // a waiting list already has it.
  if (database_.ContainsFrom(*node) == nullptr) {
    const NodeTransition* running = currentRunningTransition.get();
    if (running != nullptr && (running->fromNode == node || running->toNode == node)) {
      Debug("Ignoring close node because current transition is handling it " + TextOf(node));
    } else if (InList(fromWaitingList, node) || InList(toWaitingList, node)) {
      Debug("Ignoring close node because is in waiting list " + TextOf(node));
    } else {
      NodeExit(node, nullptr, true);
    }
    return LogStack();
  }
  // A node still waiting from its opening keeps its place and its remaining frames.
  if (!InList(fromWaitingList, node)) {
    Debug("Put close node to waiting list " + TextOf(node));
    fromWaitingList.emplace_back(node, framesToWait);
    ResumeUpdates();
  }
  LogStack();
}

void NodeTransitionsViewModel::Update() {
  if (!NothingWaits()) {
    // With framesToWait at 2, the first update leaves 1 and the node goes on waiting; the second
    // leaves 0, and ClearWaitingLists deals with it if no pair was found.
    for (auto& entry : fromWaitingList) --entry.second;
    for (auto& entry : toWaitingList) --entry.second;
    SearchForTransitionsInWaitingLists();
  }
  // The search would find and clear nothing until a node is put on a waiting list, which wakes it;
  // the queue only grows from the lists.
  if (NothingWaits()) PauseUpdates();
}

bool NodeTransitionsViewModel::NothingWaits() const {
  return fromWaitingList.empty() && toWaitingList.empty() && transitionQueue.Count() == 0;
}

std::shared_ptr<NodeTransition> NodeTransitionsViewModel::SearchTransitionInToWaiting(Node* from) {
  for (const auto& [to, frames] : WaitingList(toWaitingList)) {
    std::shared_ptr<NodeTransition> t = database_.Contains(*from, *to);
    // A pair has a single transition object, so giving the running one new nodes would change them
    // under its pending callbacks.
    if (t == nullptr || t == currentRunningTransition) continue;
    Debug("Found transition " + t->ToString());
    t->fromNode = from;
    t->toNode = to;
    if (t->showBothModalsAtFoundTransitions) {
      from->ShowModal();
      to->ShowModal();
    }
    return t;
  }
  return nullptr;
}

// Queues the pairs found among the waiting nodes, settles the nodes left over, then starts the
// front transition if nothing is running.
void NodeTransitionsViewModel::SearchForTransitionsInWaitingLists() {
  for (const auto& [from, frames] : WaitingList(fromWaitingList)) {
    if (auto t = SearchTransitionInToWaiting(from)) transitionQueue.Add(t);
  }
  // A target can itself be the start of a further change. With TournamentTreeNode waiting to leave
  // and GameStartNode and GameNode waiting to open, the first loop queues tree to start and this
  // one start to game.
  for (const auto& [from, frames] : WaitingList(toWaitingList)) {
    if (auto t = SearchTransitionInToWaiting(from)) transitionQueue.Add(t);
  }
  // Nodes of queued transitions leave the lists before the clearing below, which would otherwise
  // enter or exit them on its own.
  for (const auto& t : transitionQueue.GetDatabase()) {
    for (Node* node : {t->fromNode, t->toNode}) {
      Erase(fromWaitingList, node);
      Erase(toWaitingList, node);
    }
  }
  if (transitionQueue.Count() == 0) return ClearWaitingLists(false);
  // Once a transition is queued, the unpaired nodes do not wait out their frames.
  ClearWaitingLists(true);
  // The queue is kept, and Update keeps running while it is not empty, so the next transition
  // starts after the current one ends.
  if (currentRunningTransition != nullptr) return;
  std::shared_ptr<NodeTransition> first = transitionQueue.GetDatabase().front();
  // A detached start node has been closed and may leave now. One that is still attached with a
  // modal status is on show, and the transition waits for its close.
  if (StatusOf(first->fromNode) == NodeStatus::Detached) return RunOneTransition(first);
  if (first->fromNode->modal() != nullptr && first->fromNode->modal()->CurrentStatus().has_value()) return;
  // The start node is attached but has no modal status: it was held back as it opened, so it has
  // to enter before it can leave.
  Debug("Special case - hope is draw " + TextOf(first->fromNode));
  NodeEnter(first->fromNode, nullptr, true);
}

void NodeTransitionsViewModel::ClearWaitingLists(bool force) {
  // Walks a copy, as Erase changes the list inside the loop.
  for (const auto& [node, frames] : WaitingList(fromWaitingList)) {
    if (!force && frames >= 1) continue;
    Erase(fromWaitingList, node);
    // This list mixes closing nodes with ones held back as they opened. A modal status means the
    // node was already on show and has to exit; without one it has yet to enter.
    const bool shown = node->modal() != nullptr && node->modal()->CurrentStatus().has_value();
    if (shown) {
      NodeExit(node, nullptr, true);
    } else {
      NodeEnter(node, nullptr, true);
    }
  }
  // AtAutoOpen puts nodes here, so an unpaired one simply enters.
  for (const auto& [node, frames] : WaitingList(toWaitingList)) {
    if (!force && frames >= 1) continue;
    Erase(toWaitingList, node);
    NodeEnter(node, nullptr, true);
  }
}

// Detached nodes are passed over, or showing the others after a transition would bring closed
// modals back.
void NodeTransitionsViewModel::ShowOrHideOthers(const NodeTransition& t, bool show) {
  for (Node* node : registered) {
    if (StatusOf(node) == NodeStatus::Detached || node == t.fromNode || node == t.toNode) continue;
    if (show) {
      node->ShowModal();
    } else {
      node->HideModal();
    }
  }
}

void NodeTransitionsViewModel::HideAllModalsBeforeTransition(const NodeTransition& t) { ShowOrHideOthers(t, false); }

void NodeTransitionsViewModel::ShowAllModalsAfterTransition(const NodeTransition& t) { ShowOrHideOthers(t, true); }

// The shared pointer is taken by value and copied into both callbacks, so the run does not depend
// on the queue entry that Remove erases. Status goes from NodeFromStarted through NodeFromFinished
// and NodeToStarted to NodeToFinished.
void NodeTransitionsViewModel::RunOneTransition(std::shared_ptr<NodeTransition> t) {
  Debug("Start transition " + t->ToString());
  t->status = NodeTransition::Status::NodeFromStarted;
  currentRunningTransition = t;
  transitionQueue.Remove(*t);
  HideAllModalsBeforeTransition(*t);
  if (t->hideToModalWhileFromExits) {
    Debug("Hide modal (1)" + TextOf(t->toNode));
    t->toNode->HideModal();
  } else {
    Debug("Show modal (1)" + TextOf(t->toNode));
    t->toNode->ShowModal();
  }
  // Comes before NodeExit because it searches the leaving node's modal view, which must still
  // exist.
  t->StartExitAnimation();
  NodeExit(t->fromNode, [this, t] {
    t->status = NodeTransition::Status::NodeFromFinished;
    Debug("Transition - node left the scene" + TextOf(t->fromNode));
    if (t->hideToModalWhileFromExits) {
      Debug("Show modal (2)" + TextOf(t->toNode));
      t->toNode->ShowModal();
    }
    t->StartEnterAnimation();
    // Set before NodeEnter: if the callback ran within that call, setting it afterwards would
    // overwrite NodeToFinished.
    t->status = NodeTransition::Status::NodeToStarted;
    NodeEnter(t->toNode, [this, t] {
      t->status = NodeTransition::Status::NodeToFinished;
      Debug("Transition - node entered the scene" + TextOf(t->toNode));
      ShowAllModalsAfterTransition(*t);
      if (currentRunningTransition != nullptr && currentRunningTransition->callback) {
        // Taken out and cleared before the call, since the transition object is reused and a
        // callback left behind would run again at the end of its next run.
        std::function<void()> callback = std::move(currentRunningTransition->callback);
        currentRunningTransition->callback = nullptr;
        callback();
      }
      // The reused object must not keep pointers to nodes of a finished run. Emptying the slot
      // lets a later update start the next queued transition.
      t->fromNode = nullptr;
      t->toNode = nullptr;
      currentRunningTransition = nullptr;
    }, false);
  }, false);
}

// Runs the callback at once when nothing is running, otherwise at the end of the current
// transition. That transition has one slot, so a later call replaces a callback still waiting.
void NodeTransitionsViewModel::AddCallbackToCurrentTransition(std::function<void()> callback) {
  if (currentRunningTransition == nullptr) {
    Debug("no transition running, immediate callback");
    if (callback) callback();
    return;
  }
  Debug(std::string("currentRunningTransition not null , status = ") + StatusName(currentRunningTransition->status));
  // NodeToFinished is seen while the transition is winding up, for example from inside its own
  // callback. One stored at that point would come too late to be picked up, so it runs directly.
  if (currentRunningTransition->status != NodeTransition::Status::NodeToFinished) {
    Debug("Adding callback to current transition!");
    currentRunningTransition->callback = std::move(callback);
  } else if (callback) {
    callback();
  }
}

// The running transition goes on and node statuses stay as they are; only what has not started is
// dropped.
void NodeTransitionsViewModel::ForceClear() {
  fromWaitingList.clear();
  toWaitingList.clear();
  transitionQueue.Clear();
}

}  // namespace Quenfold::Navigation
