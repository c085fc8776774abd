#include "navigation/core/node_factory.h"

#include <map>
#include <utility>

#include "navigation/core/node.h"

namespace Quenfold::Navigation {

namespace {

// Filled by static registrations, so it is made on first use.
std::map<std::string, NodeFactory::Make, std::less<>>& Factories() {
  static std::map<std::string, NodeFactory::Make, std::less<>> factories;
  return factories;
}

}  // namespace

void NodeFactory::Register(const std::string& screenName, Make make) { Factories()[screenName] = std::move(make); }

std::unique_ptr<Node> NodeFactory::Create(const std::string& screenName) {
  auto found = Factories().find(screenName);
  if (found == Factories().end() || !found->second) return nullptr;
  return found->second();
}

}  // namespace Quenfold::Navigation
