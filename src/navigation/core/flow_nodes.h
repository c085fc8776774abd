#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/type_name.h"
#include "navigation/core/node.h"
#include "navigation/core/node_factory.h"

namespace Quenfold::Navigation {

// The nodes a screen flow registers, which live as long as the flow.
class FlowNodes {
 public:
  // Whether a node a later subsystem registered with the node factory takes the named one's place.
  enum class Factory { Ignored, First };

  void Clear() { nodes_.clear(); }

  // Publishes StickyChannel::RegisterNode for the screen, with a new NodeType, or with none for
  // void (a meta-screen without a node of its own).
  template <class Screen, class NodeType>
  void Register(IEventBus& bus, Factory factory = Factory::Ignored) {
    const std::string& name = ShortTypeName(typeid(Screen));
    Node* node = nullptr;
    if constexpr (!std::is_same_v<NodeType, void>) {
      std::unique_ptr<Node> made = factory == Factory::First ? NodeFactory::Create(name) : nullptr;
      if (!made) made = std::make_unique<NodeType>();
      node = nodes_.emplace_back(std::move(made)).get();
    }
    bus.Publish(std::make_shared<StickyChannel::RegisterNode>(name, node));
  }

  // Publishes the registration with a node the flow made (one built with arguments).
  template <class Screen>
  void Register(IEventBus& bus, std::unique_ptr<Node> made) {
    Node* node = nodes_.emplace_back(std::move(made)).get();
    bus.Publish(std::make_shared<StickyChannel::RegisterNode>(ShortTypeName(typeid(Screen)), node));
  }

  // Where flows serve one screen with different nodes of a later subsystem: the node the factory
  // makes under the node's own name, else a new Fallback.
  template <class Screen, class Fallback>
  void RegisterNamed(IEventBus& bus, const std::string& nodeName) {
    std::unique_ptr<Node> made = NodeFactory::Create(nodeName);
    if (!made) made = std::make_unique<Fallback>();
    Register<Screen>(bus, std::move(made));
  }

 private:
  std::vector<std::unique_ptr<Node>> nodes_;
};

}  // namespace Quenfold::Navigation
