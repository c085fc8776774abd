#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "board/cards/card.h"

namespace Quenfold::BoardV2 {

namespace WatchedPileChanges {

// A count of changes to what watchers of piles show: the size of a watched pile, or a watcher's
// own state. A watcher with nothing to do sleeps until it moves. Main thread: only the piles of
// the boards on screen are watched.
inline std::atomic<std::uint64_t> count{1};

inline void Note() { count.store(count.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed); }
inline std::uint64_t Now() { return count.load(std::memory_order_relaxed); }

}  // namespace WatchedPileChanges

// A pile's cards: a card list that reads as one, and whose changes of size are counted while the
// pile is watched. Every change of size goes through the members below, so none is missed; a copy
// holds the cards and is not watched.
class PileCards {
 public:
  using value_type = CardList::value_type;
  using size_type = CardList::size_type;
  using iterator = CardList::iterator;
  using const_iterator = CardList::const_iterator;
  using reverse_iterator = CardList::reverse_iterator;
  using const_reverse_iterator = CardList::const_reverse_iterator;

  PileCards() = default;
  PileCards(const PileCards& other) : list_(other.list_) {}
  PileCards& operator=(const PileCards& other) { return *this = other.list_; }
  PileCards& operator=(const CardList& list) {
    const size_type before = list_.size();
    list_ = list;
    Resized(before);
    return *this;
  }

  operator const CardList&() const noexcept { return list_; }
  const CardList& List() const noexcept { return list_; }

  size_type size() const noexcept { return list_.size(); }
  bool empty() const noexcept { return list_.empty(); }
  iterator begin() noexcept { return list_.begin(); }
  iterator end() noexcept { return list_.end(); }
  const_iterator begin() const noexcept { return list_.begin(); }
  const_iterator end() const noexcept { return list_.end(); }
  const_iterator cbegin() const noexcept { return list_.cbegin(); }
  const_iterator cend() const noexcept { return list_.cend(); }
  reverse_iterator rbegin() noexcept { return list_.rbegin(); }
  reverse_iterator rend() noexcept { return list_.rend(); }
  const_reverse_iterator rbegin() const noexcept { return list_.rbegin(); }
  const_reverse_iterator rend() const noexcept { return list_.rend(); }
  // A card may be put in another's place: that changes no size.
  CardPtr& operator[](size_type i) { return list_[i]; }
  const CardPtr& operator[](size_type i) const { return list_[i]; }
  CardPtr& front() { return list_.front(); }
  CardPtr& back() { return list_.back(); }
  const CardPtr& front() const { return list_.front(); }
  const CardPtr& back() const { return list_.back(); }
  void reserve(size_type n) { list_.reserve(n); }

  void push_back(CardPtr card) {
    list_.push_back(std::move(card));
    Changed();
  }
  CardPtr& emplace_back() {
    CardPtr& added = list_.emplace_back();
    Changed();
    return added;
  }
  iterator insert(const_iterator at, CardPtr card) {
    const iterator added = list_.insert(at, std::move(card));
    Changed();
    return added;
  }
  template <class It>
  iterator insert(const_iterator at, It first, It last) {
    const size_type before = list_.size();
    const iterator added = list_.insert(at, first, last);
    Resized(before);
    return added;
  }
  iterator erase(const_iterator at) {
    const iterator next = list_.erase(at);
    Changed();
    return next;
  }
  iterator erase(const_iterator first, const_iterator last) {
    const size_type before = list_.size();
    const iterator next = list_.erase(first, last);
    Resized(before);
    return next;
  }
  void pop_back() {
    list_.pop_back();
    Changed();
  }
  void clear() noexcept {
    const size_type before = list_.size();
    list_.clear();
    Resized(before);
  }
  void resize(size_type n) {
    const size_type before = list_.size();
    list_.resize(n);
    Resized(before);
  }
  template <class It>
  void assign(It first, It last) {
    const size_type before = list_.size();
    list_.assign(first, last);
    Resized(before);
  }

  // From now on its changes of size are counted. A watcher may go after its pile does, so it
  // never lets go: the few changes counted for no one only wake the watchers for a look.
  void Watch() noexcept { watched_ = true; }

  friend bool operator==(const PileCards& a, const CardList& b) { return a.list_ == b; }

 private:
  CardList list_;
  bool watched_ = false;

  void Changed() noexcept {
    if (watched_) [[unlikely]] WatchedPileChanges::Note();
  }
  void Resized(size_type before) noexcept {
    if (list_.size() != before) Changed();
  }
};

}  // namespace Quenfold::BoardV2
