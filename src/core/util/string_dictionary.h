#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Quenfold {

// Text keys to text values in the order the keys were first added: request parameters are sent,
// and encrypted, in that order. Setting an existing key keeps its place.
class StringDictionary {
 public:
  using Entry = std::pair<std::string, std::string>;

  StringDictionary() = default;
  StringDictionary(std::initializer_list<Entry> entries) {
    for (const auto& [key, value] : entries) Set(key, value);
  }

  void Set(std::string key, std::string value) {
    if (std::string* existing = FindMutable(key)) {
      *existing = std::move(value);
    } else {
      entries_.emplace_back(std::move(key), std::move(value));
    }
  }
  // Adds only when the key is absent; answers whether it did.
  bool TryAdd(std::string key, std::string value) {
    if (ContainsKey(key)) return false;
    entries_.emplace_back(std::move(key), std::move(value));
    return true;
  }
  bool Remove(std::string_view key) {
    return std::erase_if(entries_, [&](const Entry& e) { return e.first == key; }) > 0;
  }
  void Clear() { entries_.clear(); }

  bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }
  // nullptr when absent.
  const std::string* Find(std::string_view key) const {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
    return it == entries_.end() ? nullptr : &it->second;
  }
  std::size_t Count() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }
  const std::vector<Entry>& Entries() const { return entries_; }
  std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  std::vector<Entry>::const_iterator end() const { return entries_.end(); }

  friend bool operator==(const StringDictionary&, const StringDictionary&) = default;

 private:
  std::string* FindMutable(std::string_view key) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
    return it == entries_.end() ? nullptr : &it->second;
  }

  std::vector<Entry> entries_;
};

}  // namespace Quenfold
