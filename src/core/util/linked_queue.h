#pragma once

#include <algorithm>
#include <iterator>
#include <list>

#include "core/util/exceptions.h"

namespace Quenfold {

// A queue that can also drop any element; the front is the oldest.
template <class T>
class LinkedQueue {
 public:
  static constexpr const char* kEmptyMessage = "The queue is empty - nothing to remove!";

  int Count() const { return static_cast<int>(_items.size()); }

  void Enqueue(T item) { _items.push_back(std::move(item)); }

  T Dequeue() {
    if (_items.empty()) throw InvalidOperationException(kEmptyMessage);
    T out = std::move(_items.front());
    _items.pop_front();
    return out;
  }

  // Removes the first element equal to the given one, if any.
  void Remove(const T& item) {
    auto it = std::find(_items.begin(), _items.end(), item);
    if (it != _items.end()) _items.erase(it);
  }

  // Takes the element at that position and removes the first element equal to it, which may be
  // an earlier duplicate.
  void RemoveAt(int index) {
    if (index < 0 || index >= Count()) {
      throw ArgumentException("Index was out of range. Must be non-negative and less than the size "
                              "of the collection. (Parameter 'index')");
    }
    T item = *std::next(_items.begin(), index);
    Remove(item);
  }

  void Clear() { _items.clear(); }

  auto begin() const { return _items.begin(); }
  auto end() const { return _items.end(); }

 private:
  std::list<T> _items;
};

}  // namespace Quenfold
