#pragma once

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Quenfold {

// The object type of the game's JSON: members in the order they were added, like
// nlohmann::ordered_map, but looked up through a hash index once an object has more than a few
// members, so reading, filling and writing an object of n members costs O(n), not O(n^2).
// Small objects (most of them) are scanned, as an index would cost more than it saves there.
//
// It has the interface nlohmann::basic_json asks of its object type. Keys are texts.
template <class Key, class T, class IgnoredLess = std::less<Key>,
          class Allocator = std::allocator<std::pair<const Key, T>>>
class IndexedOrderedMap {
 public:
  using key_type = Key;
  using mapped_type = T;
  using value_type = std::pair<const Key, T>;
  using Container = std::vector<value_type, Allocator>;
  using iterator = typename Container::iterator;
  using const_iterator = typename Container::const_iterator;
  using size_type = typename Container::size_type;
  using difference_type = typename Container::difference_type;
  using reference = value_type&;
  using const_reference = const value_type&;
  using allocator_type = Allocator;
  using key_compare = std::equal_to<>;

  // Objects up to this many members are scanned; the index is made when one grows past it.
  static constexpr size_type kIndexFrom = 16;

  IndexedOrderedMap() = default;
  explicit IndexedOrderedMap(const Allocator& alloc) : items_(alloc) {}
  template <class It>
  IndexedOrderedMap(It first, It last, const Allocator& alloc = Allocator()) : items_(alloc) {
    for (; first != last; ++first) insert(*first);
  }
  IndexedOrderedMap(std::initializer_list<value_type> init, const Allocator& alloc = Allocator())
      : IndexedOrderedMap(init.begin(), init.end(), alloc) {}

  iterator begin() noexcept { return items_.begin(); }
  iterator end() noexcept { return items_.end(); }
  const_iterator begin() const noexcept { return items_.begin(); }
  const_iterator end() const noexcept { return items_.end(); }
  const_iterator cbegin() const noexcept { return items_.cbegin(); }
  const_iterator cend() const noexcept { return items_.cend(); }
  size_type size() const noexcept { return items_.size(); }
  size_type max_size() const noexcept { return items_.max_size(); }
  bool empty() const noexcept { return items_.empty(); }

  void clear() noexcept {
    items_.clear();
    slots_.clear();
  }

  template <class K>
    requires std::constructible_from<Key, K&&>
  std::pair<iterator, bool> emplace(K&& key, T&& value) {
    if (iterator found = find(key); found != end()) return {found, false};
    items_.emplace_back(std::forward<K>(key), std::move(value));
    Indexed(items_.size() - 1);
    return {std::prev(end()), true};
  }

  template <class K>
    requires std::constructible_from<Key, K&&>
  T& operator[](K&& key) {
    return emplace(std::forward<K>(key), T{}).first->second;
  }
  template <class K>
  const T& operator[](const K& key) const {
    return at(key);
  }

  template <class K>
  T& at(const K& key) {
    iterator found = find(key);
    if (found == end()) throw std::out_of_range("key not found");
    return found->second;
  }
  template <class K>
  const T& at(const K& key) const {
    const_iterator found = find(key);
    if (found == end()) throw std::out_of_range("key not found");
    return found->second;
  }

  template <class K>
  iterator find(const K& key) {
    return begin() + static_cast<difference_type>(Position(key));
  }
  template <class K>
  const_iterator find(const K& key) const {
    return begin() + static_cast<difference_type>(Position(key));
  }
  template <class K>
  size_type count(const K& key) const {
    return Position(key) == size() ? 0 : 1;
  }

  std::pair<iterator, bool> insert(value_type&& value) {
    return emplace(value.first, std::move(value.second));
  }
  std::pair<iterator, bool> insert(const value_type& value) {
    if (iterator found = find(value.first); found != end()) return {found, false};
    items_.push_back(value);
    Indexed(items_.size() - 1);
    return {std::prev(end()), true};
  }
  template <class InputIt>
    requires std::input_iterator<InputIt>
  void insert(InputIt first, InputIt last) {
    for (; first != last; ++first) insert(*first);
  }

  template <class K>
    requires(!std::convertible_to<const K&, const_iterator>)
  size_type erase(const K& key) {
    size_type at = Position(key);
    if (at == size()) return 0;
    erase(begin() + static_cast<difference_type>(at));
    return 1;
  }
  iterator erase(iterator pos) { return erase(pos, std::next(pos)); }
  iterator erase(iterator first, iterator last) {
    const difference_type offset = first - begin();
    const difference_type count = last - first;
    if (count == 0) return first;
    // Keys are const, so the members behind the gap are rebuilt in place one step forward, as
    // nlohmann::ordered_map does.
    for (iterator it = first; it + count != end(); ++it) {
      it->~value_type();
      new (&*it) value_type{std::move(*(it + count))};
    }
    for (difference_type i = 0; i < count; ++i) items_.pop_back();
    // The members behind the gap moved; erasing costs O(n) anyway, so the index is made anew.
    if (!slots_.empty()) Reindex(slots_.size());
    return begin() + offset;
  }

  void swap(IndexedOrderedMap& other) noexcept {
    items_.swap(other.items_);
    slots_.swap(other.slots_);
  }

  friend bool operator==(const IndexedOrderedMap& a, const IndexedOrderedMap& b) { return a.items_ == b.items_; }
  friend bool operator<(const IndexedOrderedMap& a, const IndexedOrderedMap& b) { return a.items_ < b.items_; }

 private:
  // One slot of the index: open addressing with linear probing over positions in `items_`. The
  // low bits of the key's hash are kept to skip most key comparisons.
  struct Slot {
    std::uint32_t positionPlusOne = 0;  // 0: empty
    std::uint32_t hash = 0;
  };

  template <class K>
  static std::string_view View(const K& key) {
    return std::string_view(key);
  }
  static std::size_t Hash(std::string_view text) noexcept { return std::hash<std::string_view>{}(text); }

  // The member's position, or size() when there is none.
  template <class K>
  size_type Position(const K& key) const {
    std::string_view text = View(key);
    if (slots_.empty()) {
      for (size_type i = 0; i < items_.size(); ++i) {
        if (View(items_[i].first) == text) return i;
      }
      return size();
    }
    const std::size_t hash = Hash(text);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      const Slot& slot = slots_[i];
      if (slot.positionPlusOne == 0) return size();
      const size_type at = slot.positionPlusOne - 1;
      if (slot.hash == static_cast<std::uint32_t>(hash) && View(items_[at].first) == text) return at;
    }
  }

  void Place(size_type at, std::size_t hash) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hash & mask;
    while (slots_[i].positionPlusOne != 0) i = (i + 1) & mask;
    slots_[i] = Slot{static_cast<std::uint32_t>(at + 1), static_cast<std::uint32_t>(hash)};
  }

  // Makes the index over every member with room for `capacity` slots (a power of two).
  void Reindex(std::size_t capacity) {
    slots_.assign(capacity, Slot{});
    for (size_type i = 0; i < items_.size(); ++i) Place(i, Hash(View(items_[i].first)));
  }

  // Enters the newest member at `at` in the index, making the index when the object outgrows a
  // scan and doubling it to stay at most half full.
  void Indexed(size_type at) {
    if (slots_.empty()) {
      if (items_.size() > kIndexFrom) Reindex(std::bit_ceil(items_.size() * 4));
      return;
    }
    if (items_.size() * 2 > slots_.size()) {
      Reindex(slots_.size() * 2);
      return;
    }
    Place(at, Hash(View(items_[at].first)));
  }

  Container items_;
  // Empty while the object is small enough to scan.
  std::vector<Slot> slots_;
};

}  // namespace Quenfold
