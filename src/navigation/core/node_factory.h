#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Quenfold::Navigation {

class Node;

// Nodes whose screens belong to a later subsystem (the Orlun screen, the menu bar) are built there,
// since the navigation cannot name their components. Such a subsystem registers a factory under
// the screen's name from its own code; a flow makes the node through it when one is registered.
class NodeFactory {
 public:
  using Make = std::function<std::unique_ptr<Node>()>;

  // The last registration for a screen wins.
  static void Register(const std::string& screenName, Make make);
  // A new node for the screen, or none when no factory is registered.
  static std::unique_ptr<Node> Create(const std::string& screenName);
};

// Registers a node type at start-up: `const NodeRegistration<OrlunNode> registration{"OrlunScreen"};`
template <class T>
struct NodeRegistration {
  explicit NodeRegistration(const std::string& screenName) {
    NodeFactory::Register(screenName, [] { return std::make_unique<T>(); });
  }
};

}  // namespace Quenfold::Navigation
