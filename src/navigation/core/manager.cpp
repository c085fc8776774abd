/*
 * Runs the navigation stack: bus messages lead to OpenNode, CloseNode, ContinueNode and
 * ResetStack, which attach, pause, resume and detach the nodes registered by screen name. A plain
 * screen takes one stack entry; a meta-screen's entry also carries a queue and an index, which
 * ForwardOnNavStack moves on when the screen above has closed or a queued one is refused. OpenNode
 * and ForwardOnNavStack thus call each other until a screen is attached or the queue ends. The
 * nodes must be registered, normally through Setup, before a screen opens, because OpenNode throws
 * on an unknown name.
 */
#include "navigation/core/manager.h"

#include <typeinfo>
#include <utility>

#include "core/util/logger.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/exceptions.h"
#include "core/util/type_name.h"
#include "navigation/core/node.h"
#include "platform/system/crash_reporter.h"

namespace Quenfold::Navigation {
namespace {

constexpr const char* kLogTag = "[NavMgr] ";

// Points to the manager that Instance() answers with, without owning it; the constructor fills it
// and the destructor clears it.
Manager*& Live() {
  static Manager* live = nullptr;
  return live;
}

// The manager Instance() built itself, when no starter did.
std::unique_ptr<Manager>& Fallback() {
  static std::unique_ptr<Manager> fallback;
  return fallback;
}

std::function<std::shared_ptr<IScreenFlow>()>& DefaultFlow() {
  static std::function<std::shared_ptr<IScreenFlow>()> makeFlow;
  return makeFlow;
}

// The reference points into the flow's own table. A missing queue throws, while an empty one is
// valid and ends at once.
const IScreenFlow::ScreenQueue& QueueOf(IScreenFlow& flow, const std::string& metaScreen) {
  const IScreenFlow::ScreenTable& table = flow.GetScreens();
  auto it = table.find(metaScreen);
  if (it == table.end()) throw Exception("The screen flow has no queue for " + metaScreen);
  return it->second;
}

}  // namespace

Manager::Manager(std::shared_ptr<IScreenFlow> flow) {
  if (Live() != nullptr) {
    Logger::Warn("Creating a new Navigation Manager! One already exists!");
  } else {
    Live() = this;
  }
  bus = &EventBus::Instance();
  bus->AddListener<StickyChannel::RegisterNode>(
      this, [this](StickyChannel::RegisterNode& e) { RegisterNode(e.screenName, e.node); });
  bus->AddListener<NavigationChannel::Open>(
      this, [this](NavigationChannel::Open& e) { OpenNode(e.screen, e.args, e.callback); });
  bus->AddListener<NavigationChannel::Continue>(
      this, [this](NavigationChannel::Continue& e) { ContinueNode(e.screen, e.args); });
  bus->AddListener<NavigationChannel::Close>(this,
                                             [this](NavigationChannel::Close& e) { CloseNode(e.sender, e.args); });
  bus->AddListener<NavigationChannel::ResetStack>(this,
                                                  [this](NavigationChannel::ResetStack& e) { ResetStack(e.args()); });
  bus->AddListener<NavigationChannel::SaveData>(this,
                                                [](NavigationChannel::SaveData&) { throw NotImplementedException(); });
  bus->AddListener<NavigationChannel::GetData>(this,
                                               [](NavigationChannel::GetData&) { throw NotImplementedException(); });
  screenFlow = std::move(flow);
}

Manager::~Manager() {
  // A second manager never became the live one, so its end must leave the first in place.
  if (Live() == this) Live() = nullptr;
}

Manager& Manager::Instance() {
  if (Live() != nullptr) return *Live();
  if (!DefaultFlow()) throw InvalidOperationException("No screen flow to build the navigation manager with");
  // The constructor enters the new manager into Live(), so the next call returns at the first
  // line.
  Fallback() = std::make_unique<Manager>(DefaultFlow()());
  return *Fallback();
}

Manager* Manager::InstanceOrNull() { return Live(); }

void Manager::SetDefaultFlow(std::function<std::shared_ptr<IScreenFlow>()> makeFlow) {
  DefaultFlow() = std::move(makeFlow);
}

void Manager::ResetForTests() { Fallback().reset(); }

void Manager::Setup() {
  if (screenFlow) screenFlow->Setup(*this, *bus);
}

void Manager::RegisterNode(const std::string& screenName, Node* node) {
  // try_emplace keeps the first registration of a name; a later one is dropped, even with another
  // node.
  nodeList.try_emplace(screenName, node);
}

bool Manager::IsRegistered(const std::string& screenName) const { return nodeList.contains(screenName); }

// nullptr can mean an unknown name or a meta-screen registered without a node; IsRegistered tells
// the two apart.
Node* Manager::GetNode(const std::string& screenName) const {
  auto it = nodeList.find(screenName);
  return it == nodeList.end() ? nullptr : it->second;
}

void Manager::OpenNode(const std::shared_ptr<QFScreen>& screen, const std::any& args,
                       const NavigationChannel::Open::OpenNodeCallback& callback) {
  if (screen == nullptr) throw ArgumentNullException("screen");
  // The screen's own args win over the passed ones, but just for the IsValid check; attaching uses
  // the passed ones.
  const std::any& validityArgs = screen->args.has_value() ? screen->args : args;
  const std::string& name = screen->name();
  if (screen->IsMetaScreen) {
    if (!IsRegistered(name)) throw Exception("Screen " + name + " missing from nav maanger (not registered)");
    Node* node = GetNode(name);
    // A meta-screen without a node has nothing that could refuse it, so its queue starts.
    if (node == nullptr || node->IsValid(validityArgs)) {
      navStack.Add(std::make_shared<NavObject>(screen, QueueOf(*screenFlow, name)));
      ForwardOnNavStack(screen, args);
    }
    if (callback) callback(true);
    return;
  }
  if (!IsRegistered(name)) throw Exception("screen " + name + " is missingfrom nodeList");
  Node* node = GetNode(name);
  // A null node can only serve a meta-screen.
  if (node == nullptr) throw NullReferenceException();
  if (node->IsValid(validityArgs)) {
    if (NavObject* top = navStack.Last()) {
      if (Node* topNode = GetNode(top->navScreen->name())) topNode->Pause();
    }
    // The entry goes onto the stack before the node is attached, so code run by Attach already
    // finds this screen on top.
    navStack.Add(std::make_shared<NavObject>(screen));
    AttachNode(screen, args);
    if (callback) callback(true);
    return;
  }
  // A refused screen of a running queue is skipped.
  if (std::shared_ptr<NavObject> top = navStack.LastShared(); top && top->IsMeta()) {
    // With the queue A, B and A refused, the index goes from 0 to 1 and B is tried, without A ever
    // being on the stack.
    ForwardOnNavStack(top->navScreen, args);
  }
  if (callback) callback(false);
}

// Moves the top meta entry one step on. With the queue A, B, the step to index 0 attaches the
// meta-screen's node and opens A, the step to 1 opens B, and the step to 2 equals the size, so the
// node is detached and the entry removed. An empty queue does the first and last part in one call.
void Manager::ForwardOnNavStack(const std::shared_ptr<QFScreen>& screen, const std::any& args) {
  Record("forward_step1", navStack.DumpStack());
  // Held as a shared_ptr because the nested OpenNode may run the queue to its end and take the
  // entry off the stack.
  std::shared_ptr<NavObject> entry = navStack.LastShared();
  if (entry == nullptr) throw NullReferenceException();
  ++entry->queueIndex;
  if (entry->queueIndex == 0) AttachNode(screen, args);
  Record("forward_step2", navStack.DumpStack());
  const IScreenFlow::ScreenQueue& queue = *entry->queue;
  if (entry->queueIndex < static_cast<std::int32_t>(queue.size())) {
    std::shared_ptr<QFScreen> next = queue[static_cast<std::size_t>(entry->queueIndex)];
    // Queue screens are shared between runs, so a mark left by an earlier run would still be set.
    next->markedForClosing = false;
    OpenNode(next, args, nullptr);
  } else {
    DeattachNode(screen, args);
    navStack.RemoveLast();
    navStack.CleanupClosedScreens(args);
    if (std::shared_ptr<NavObject> top = navStack.LastShared()) {
      if (top->IsMeta()) {
        // A queue can run inside another: when the inner one ends, the outer one takes its next
        // step.
        ForwardOnNavStack(top->navScreen, args);
      } else {
        ResumeNode(top->navScreen, args);
      }
    } else {
      Logger::Error(std::string(kLogTag) + "Navigation - no navStack.Last");
    }
  }
  Record("forward_step3", navStack.DumpStack());
}

void Manager::AttachNode(const std::shared_ptr<QFScreen>& screen, const std::any& args) {
  const std::string& name = screen->name();
  Node* node = GetNode(name);
  if (node == nullptr) return;
  if (node->isAttached) {
    Logger::Error(std::string(kLogTag) + "Ignored attaching the node " + ShortTypeName(typeid(*node)) +
                  " because is already attached");
    return;
  }
  // Set before Attach, so a nested attempt to attach the same node is turned away above.
  node->isAttached = true;
  node->Attach(screen, args);
  bus->Publish(NavigationChannel::AutoOpen(screen, args));
  lastAttachedNodes.Add(name);
  Record("last_AttachNode", name);
  Record("lastAttachedNodes", lastAttachedNodes.GetAllAsString());
}

void Manager::DeattachNode(const std::shared_ptr<QFScreen>& screen, const std::any& args) {
  const std::string& name = screen->name();
  Node* node = GetNode(name);
  if (node == nullptr) return;
  node->isAttached = false;
  node->Deattach(screen, args);
  bus->Publish(NavigationChannel::AutoClose(screen, args));
  lastDettachedNodes.Add(name);
  Record("last_DeattachNode", name);
  Record("lastDettachedNodes", lastDettachedNodes.GetAllAsString());
}

void Manager::ResumeNode(const std::shared_ptr<QFScreen>& screen, const std::any& args) {
  Node* node = GetNode(screen->name());
  if (node == nullptr) return;
  node->Resume(args);
  const QFScreen& resumed = *screen;
  Record("last_ResumeNode", FullTypeName(typeid(resumed)));
}

void Manager::PauseNode(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) {
  Node* node = GetNode(screen->name());
  if (node == nullptr) return;
  node->Pause();
  const QFScreen& paused = *screen;
  Record("last_PauseNode", FullTypeName(typeid(paused)));
}

bool Manager::IsOnTop(const QFScreen& screen) const {
  NavObject* top = navStack.Last();
  if (top == nullptr) throw NullReferenceException();
  return *top->navScreen == screen;
}

void Manager::CloseNode(const std::shared_ptr<QFScreen>& closing, const std::any& args) {
  try {
    if (closing == nullptr) throw ArgumentNullException("sender");
    if (!IsOnTop(*closing)) {
      // Detached once the screens above it have closed.
      for (int i = navStack.Count() - 1; i >= 0; --i) {
        // The search goes from the top down, so of several equal screens the uppermost one is
        // marked.
        if (*navStack.Get(static_cast<std::size_t>(i))->navScreen == *closing) {
          navStack.Get(static_cast<std::size_t>(i))->navScreen->markedForClosing = true;
          break;
        }
      }
      return;
    }
    // A copy of the pointer, since RemoveLast drops the entry that holds the screen.
    std::shared_ptr<QFScreen> top = navStack.Last()->navScreen;
    DeattachNode(top, args);
    navStack.RemoveLast();
    navStack.CleanupClosedScreens(args);
    std::shared_ptr<NavObject> next = navStack.LastShared();
    // Reached after closing the only entry: the screen is already detached and removed, and the
    // handler below logs the error instead of passing it on.
    if (next == nullptr) throw NullReferenceException();
    if (next->IsMeta()) {
      ForwardOnNavStack(next->navScreen, args);
    } else {
      ResumeNode(next->navScreen, args);
    }
  } catch (const std::exception& e) {
    Logger::Exception(e);
    Logger::Error(std::string(kLogTag) + "Cannot close the last stack element (is the stack empty?)");
    Logger::Exception(e);
  }
}

// Puts the screen right after the current step of the nearest meta-screen. With the queue A, B, C
// at index 0, continuing with X gives A, X, B, C; nothing opens until the queue is forwarded.
void Manager::ContinueNode(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) {
  std::shared_ptr<NavObject> meta = navStack.GetLastMetaScreen();
  if (meta == nullptr) throw Exception("No metascreen detected for continue");
  IScreenFlow::ScreenQueue inserted;
  if (screen->IsMetaScreen) {
    inserted = QueueOf(*screenFlow, screen->name());  // flattened into the running queue
  } else {
    inserted.push_back(screen);
  }
  const IScreenFlow::ScreenQueue& queue = *meta->queue;
  const std::size_t at = static_cast<std::size_t>(meta->queueIndex + 1);
  // At the last screen the position equals the size and the new screens are appended; once the
  // index itself has reached the size, there is no step left to follow.
  if (at > queue.size()) throw Exception("No room after the ended queue of " + meta->navScreen->name());
  IScreenFlow::ScreenQueue next(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(at));
  next.insert(next.end(), inserted.begin(), inserted.end());
  next.insert(next.end(), queue.begin() + static_cast<std::ptrdiff_t>(at), queue.end());
  meta->queue = std::move(next);
}

// Marks the entries above the nearest RootScreen and then closes the top one. For a stack of Root,
// Shop, Offer it marks Offer and Shop, finds the root at 0 and closes Offer.
void Manager::ResetStack(const std::any& args) {
  NavObject* top = navStack.Last();
  if (top == nullptr) throw NullReferenceException();
  StopPropagation(*top);
  int root = -1;
  for (int i = navStack.Count() - 1; i >= 0; --i) {
    NavObject* entry = navStack.Get(static_cast<std::size_t>(i));
    if (dynamic_cast<const RootScreen*>(entry->navScreen.get()) != nullptr) {
      root = i;
      break;
    }
    entry->navScreen->markedForClosing = true;
    if (entry->IsMeta()) StopPropagation(*entry);
  }
  // With the root already on top there is nothing to close: closing it would empty the stack.
  if (root == navStack.Count() - 1) {
    ResumeNode(top->navScreen, args);
    return;
  }
  CloseNode(navStack.Last()->navScreen, args);
}

// Failures are logged and swallowed here, so a crash report entry that cannot be written does not
// stop a navigation step halfway.
void Manager::Record(const char* key, std::string value) const {
  try {
    platform::CrashReporter::AddToTab(kCrashTab, key, std::move(value));
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
}

}  // namespace Quenfold::Navigation
