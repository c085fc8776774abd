#pragma once

#include <algorithm>
#include <optional>
#include <vector>

namespace Quenfold {

// A list in insertion order that drops its first (oldest) element when it is full.
template <class T>
class BufferedList {
 public:
  BufferedList() = default;
  explicit BufferedList(int capacity) : maxCapacity(capacity) {
    if (capacity > 0) items.reserve(static_cast<std::size_t>(capacity));
  }

  std::optional<int> maxCapacity;
  std::vector<T> items;

  void Add(T element) {
    if (maxCapacity && *maxCapacity <= 0) return;
    if (maxCapacity && Count() >= *maxCapacity) items.erase(items.begin());
    items.push_back(std::move(element));
  }

  // Removes the first element equal to the given one, if any.
  void Remove(const T& element) {
    auto it = std::find(items.begin(), items.end(), element);
    if (it != items.end()) items.erase(it);
  }

  void RemoveLast() {
    if (!items.empty()) items.pop_back();
  }

  void Clear() { items.clear(); }
  int Count() const { return static_cast<int>(items.size()); }

  auto begin() const { return items.begin(); }
  auto end() const { return items.end(); }
};

}  // namespace Quenfold
