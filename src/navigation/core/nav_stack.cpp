/*
 * Keeps the open screens in order and drops those marked for closing once they reach the top.
 * Cleanup has the manager detach each such screen before its entry is popped. The dumps turn the
 * stack into text.
 */
#include "navigation/core/nav_stack.h"

#include "core/util/debug_log.h"
#include "core/bus/event_bus.h"
#include "navigation/core/manager.h"
#include "navigation/core/node.h"
#include "navigation/core/qf_screen.h"

namespace Quenfold::Navigation {

void NavStack::RemoveLast() {
  if (!navStack.empty()) navStack.pop_back();
}

// Compares the screens by value, not by pointer; an empty stack gives false.
bool NavStack::IsLast(const QFScreen& screen) const {
  NavObject* top = Last();
  return top != nullptr && *top->navScreen == screen;
}

std::shared_ptr<NavObject> NavStack::GetLastMetaScreen() const {
  for (auto it = navStack.rbegin(); it != navStack.rend(); ++it) {
    if ((*it)->IsMeta()) return *it;
  }
  return nullptr;
}

// With A, B and C from the bottom and B and C marked, C goes first, then B, and A stays. A marked
// screen below an unmarked one waits until it is uncovered.
void NavStack::CleanupClosedScreens(const std::any& args) {
  while (NavObject* top = Last()) {
    if (!top->navScreen->markedForClosing) break;
    // This copy keeps the screen alive after its entry is popped, as its name is still needed
    // below.
    std::shared_ptr<QFScreen> screen = top->navScreen;
    myParentManager->DeattachNode(screen, args);
    Log("Deattached Marked: " + screen->name());
    RemoveLast();
    // A screen closed while under the top also loses its node's master-bus subscriptions.
    if (Node* node = myParentManager->GetNode(screen->name())) EventBus::Instance().RemoveAllListeners(node);
  }
}

std::string NavStack::DumpStack() const {
  // Sized first: the manager notes the stack at every step forward.
  std::size_t size = 1;
  // Each name brings one slash: for A and B this gives 1 + 2 + 2 = 5, the length of "/A/B/".
  for (const auto& entry : navStack) size += entry->navScreen->name().size() + 1;
  std::string out;
  out.reserve(size);
  out += '/';
  for (const auto& entry : navStack) {
    out += entry->navScreen->name();
    out += '/';
  }
  return out;
}

std::string NavStack::DumpFullStack() const {
  std::string out;
  for (const auto& entry : navStack) {
    out += entry->navScreen->name();
    out += " : ";
    if (entry->queue) {
      for (const auto& queued : *entry->queue) {
        out += queued->name();
        out += '|';
      }
    }
    out += '\n';
  }
  return out;
}

void NavStack::Log(const std::string& text) const { DebugLog::Text("[NavMgr] " + text); }

}  // namespace Quenfold::Navigation
