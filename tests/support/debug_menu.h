/*
 * Subscribes to the two debug-command messages on the bus from EventBus::Instance() and files what
 * they carry by path, so a test can look at what was registered and run a command. A command
 * without a parameter and one that takes text go to separate maps, while one list keeps the order
 * across both.
 */
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/listener_owner.h"

namespace Quenfold {

// The debug menu's commands as the features register them, by path.
class DebugMenu : public ListenerOwner {
 public:
  DebugMenu() {
    auto& bus = EventBus::Instance();
    bus.AddListener<DebugChannel::AddDebugFunction>(this, [this](DebugChannel::AddDebugFunction& e) {
      // A path registered twice appears twice here, but the map keeps just the later function.
      order.push_back(e.name);
      plain[e.name] = e.function;
    });
    bus.AddListener<DebugChannel::AddDebugFunctionWithParam>(this, [this](DebugChannel::AddDebugFunctionWithParam& e) {
      order.push_back(e.name);
      withText[e.name] = e.functionWithParam;
      defaults[e.name] = e.defaultParamvalue;
    });
  }
  // The listeners capture this object, so they must leave the buses before its maps are destroyed.
  ~DebugMenu() { RemoveListenersFromAllBuses(); }
  // at() throws std::out_of_range when the path was not registered as this kind of command.
  void Run(const std::string& path) { plain.at(path)(); }
  void Run(const std::string& path, const std::string& text) { withText.at(path)(text); }

  std::vector<std::string> order;
  std::map<std::string, std::function<void()>> plain;
  std::map<std::string, std::function<void(const std::string&)>> withText;
  std::map<std::string, std::string> defaults;
};

}  // namespace Quenfold
