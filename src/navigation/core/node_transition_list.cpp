/*
 * Holds transitions in the order they were added and finds them by the class names of their nodes.
 * Add turns away null and repeated pairs, which is why the searches use entries unchecked and
 * Remove stops after one. Searches run from the front, so the earliest match wins.
 */
#include "navigation/core/node_transition_list.h"

#include <algorithm>

#include "navigation/core/node.h"
#include "navigation/core/node_transition.h"

namespace Quenfold::Navigation {

bool NodeTransitionList::Has(const NodeTransition& transition) const {
  return std::any_of(database.begin(), database.end(), [&](const Entry& e) { return e->Equals(transition); });
}

// Equality covers the two type names alone: a transition of a derived class is dropped too when
// its pair is already listed.
void NodeTransitionList::Add(Entry transition) {
  if (transition != nullptr && !Has(*transition)) database.push_back(std::move(transition));
}

void NodeTransitionList::Remove(const NodeTransition& transition) {
  auto it = std::find_if(database.begin(), database.end(), [&](const Entry& e) { return e->Equals(transition); });
  if (it != database.end()) database.erase(it);
}

NodeTransitionList::Entry NodeTransitionList::Shift() {
  if (database.empty()) return nullptr;
  // The copy keeps the transition alive once its slot is erased.
  Entry first = database.front();
  database.erase(database.begin());
  return first;
}

NodeTransitionList::Entry NodeTransitionList::Contains(const Node& fromNode, const Node& toNode) const {
  const std::string from = NodeTransition::ClassNameOf(fromNode);
  const std::string to = NodeTransition::ClassNameOf(toNode);
  for (const Entry& e : database) {
    if (e->fromNodeType == from && e->toNodeType == to) return e;
  }
  return nullptr;
}

// Several transitions may leave one node type; this gives the first added, enough to tell whether
// one exists.
NodeTransitionList::Entry NodeTransitionList::ContainsFrom(const Node& node) const {
  const std::string name = NodeTransition::ClassNameOf(node);
  for (const Entry& e : database) {
    if (e->fromNodeType == name) return e;
  }
  return nullptr;
}

NodeTransitionList::Entry NodeTransitionList::ContainsTo(const Node& node) const {
  const std::string name = NodeTransition::ClassNameOf(node);
  for (const Entry& e : database) {
    if (e->toNodeType == name) return e;
  }
  return nullptr;
}

}  // namespace Quenfold::Navigation
