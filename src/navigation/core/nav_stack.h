#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "navigation/core/iscreen_flow.h"

namespace Quenfold {
class QFScreen;
}

namespace Quenfold::Navigation {

class Manager;

// One entry of the screen stack. A meta entry walks its queue one screen at a time.
struct NavObject {
  static constexpr std::int32_t kQueueEnded = 65535;

  explicit NavObject(std::shared_ptr<QFScreen> screen, std::optional<IScreenFlow::ScreenQueue> screens = std::nullopt)
      : navScreen(std::move(screen)), queue(std::move(screens)) {}

  bool IsMeta() const { return queue.has_value(); }

  std::shared_ptr<QFScreen> navScreen;
  // Position of the running screen in the queue; -1 before the first step.
  std::int32_t queueIndex = -1;
  std::optional<IScreenFlow::ScreenQueue> queue;
};

// The open screens, bottom first. Entries are shared, so an operation keeps its entry while the
// requests nested inside it push and pop others.
class NavStack {
 public:
  explicit NavStack(Manager* parent) : myParentManager(parent) {}

  void Add(std::shared_ptr<NavObject> entry) { navStack.push_back(std::move(entry)); }
  void RemoveLast();
  // nullptr on an empty stack.
  NavObject* Last() const { return navStack.empty() ? nullptr : navStack.back().get(); }
  std::shared_ptr<NavObject> LastShared() const { return navStack.empty() ? nullptr : navStack.back(); }
  bool IsLast(const QFScreen& screen) const;
  NavObject* Get(std::size_t index) const { return navStack.at(index).get(); }
  int Count() const { return static_cast<int>(navStack.size()); }
  // The topmost meta entry, or nullptr.
  std::shared_ptr<NavObject> GetLastMetaScreen() const;
  // Detaches the marked entries on top until an unmarked one is on top.
  void CleanupClosedScreens(const std::any& args);

  // "/A/B/" from the bottom up; "/" when empty.
  std::string DumpStack() const;
  // One line a entry: "name : " and every queued name followed by "|".
  std::string DumpFullStack() const;
  void Log(const std::string& text) const;

 private:
  Manager* myParentManager;
  std::vector<std::shared_ptr<NavObject>> navStack;
};

}  // namespace Quenfold::Navigation
