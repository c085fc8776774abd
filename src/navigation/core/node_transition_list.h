#pragma once

#include <memory>
#include <vector>

#include "core/base/qf_model.h"

namespace Quenfold::Navigation {

class Node;
class NodeTransition;

// Transitions in the order they were added, never two equal ones.
class NodeTransitionList : public QFModel {
 public:
  using Entry = std::shared_ptr<NodeTransition>;

  int Count() const { return static_cast<int>(database.size()); }
  void Add(Entry transition);
  void Remove(const NodeTransition& transition);
  // The first entry, taken out; none when empty.
  Entry Shift();
  const std::vector<Entry>& GetDatabase() const { return database; }
  void Clear() { database.clear(); }
  bool Has(const NodeTransition& transition) const;

  Entry Contains(const Node& fromNode, const Node& toNode) const;
  Entry ContainsFrom(const Node& node) const;
  Entry ContainsTo(const Node& node) const;

 private:
  std::vector<Entry> database;
};

}  // namespace Quenfold::Navigation
