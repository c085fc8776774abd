#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Quenfold {
class IEventBus;
class QFScreen;
}  // namespace Quenfold

namespace Quenfold::Navigation {

class Manager;

// A game variant's screens: it registers a node for every screen that can open and supplies the
// queue of each meta-screen.
class IScreenFlow {
 public:
  using ScreenQueue = std::vector<std::shared_ptr<QFScreen>>;
  // Meta-screen name to the screens of its queue, in order.
  using ScreenTable = std::map<std::string, ScreenQueue, std::less<>>;

  virtual ~IScreenFlow() = default;

  // Publishes the sticky StickyChannel::RegisterNode for every screen of the flow on the bus; a
  // meta-screen without a node of its own is registered with none.
  virtual void Setup(Manager& nav, IEventBus& bus) = 0;
  // Read every time a meta-screen is opened or continued. The screen objects are shared between
  // runs.
  virtual const ScreenTable& GetScreens() = 0;
};

}  // namespace Quenfold::Navigation
