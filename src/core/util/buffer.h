#pragma once

#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/util/exceptions.h"
#include "core/util/text_form.h"
#include "platform/base/verify.h"

namespace Quenfold {

// A first-in-first-out queue that forgets its oldest element when it is full. Kept in a ring, so
// a full buffer takes new elements without allocating.
template <class T>
class Buffer {
 public:
  Buffer() = default;
  explicit Buffer(int capacity) : maxCapacity(capacity) {}

  // No value means no limit. Lowering it below the count takes effect at the next Add.
  std::optional<int> maxCapacity;

  // Drops the oldest element first when the count has reached the capacity.
  void Add(T element) {
    if (maxCapacity && *maxCapacity <= 0) return;  // a buffer that may hold nothing
    while (maxCapacity && Count() >= *maxCapacity) Dequeue();
    if (count_ == ring_.size()) Grow();
    ring_[(head_ + count_) % ring_.size()] = std::move(element);
    ++count_;
  }

  int Count() const { return static_cast<int>(count_); }

  // Removes and returns the oldest element.
  T Dequeue() {
    if (count_ == 0) throw InvalidOperationException("Queue empty.");
    T out = std::move(ring_[head_]);
    ring_[head_] = T();
    head_ = (head_ + 1) % ring_.size();
    --count_;
    return out;
  }

  const T& Peek() const {
    if (count_ == 0) throw InvalidOperationException("Queue empty.");
    return ring_[head_];
  }

  void Clear() {
    for (std::size_t i = 0; i < count_; ++i) ring_[(head_ + i) % ring_.size()] = T();
    head_ = 0;
    count_ = 0;
  }

  // Element i counted from the oldest.
  const T& operator[](std::size_t i) const {
    QF_VERIFY(i < count_, "a buffer index past its count");
    return ring_[(head_ + i) % ring_.size()];
  }

  // Newest to oldest, each as "|" and its text form: a, b, c added in order give "|c|b|a".
  std::string GetAllAsString() const {
    std::string out;
    for (std::size_t i = count_; i-- > 0;) {
      out += '|';
      out += ToText((*this)[i]);
    }
    return out;
  }

  // Oldest to newest.
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = const T&;
    const_iterator() = default;
    const_iterator(const Buffer* b, std::size_t i) : buffer_(b), index_(i) {}
    reference operator*() const { return (*buffer_)[index_]; }
    pointer operator->() const { return &(*buffer_)[index_]; }
    const_iterator& operator++() {
      ++index_;
      return *this;
    }
    const_iterator operator++(int) {
      auto copy = *this;
      ++index_;
      return copy;
    }
    bool operator==(const const_iterator& o) const { return index_ == o.index_; }

   private:
    const Buffer* buffer_ = nullptr;
    std::size_t index_ = 0;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, count_}; }

 private:
  void Grow() {
    std::size_t size = ring_.empty() ? 4 : ring_.size() * 2;
    if (maxCapacity && static_cast<std::size_t>(*maxCapacity) < size &&
        static_cast<std::size_t>(*maxCapacity) > count_) {
      size = static_cast<std::size_t>(*maxCapacity);
    }
    std::vector<T> grown(size);
    for (std::size_t i = 0; i < count_; ++i) grown[i] = std::move(ring_[(head_ + i) % ring_.size()]);
    ring_ = std::move(grown);
    head_ = 0;
  }

  std::vector<T> ring_;
  std::size_t head_ = 0;
  std::size_t count_ = 0;
};

}  // namespace Quenfold
