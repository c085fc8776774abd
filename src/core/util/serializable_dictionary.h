#pragma once

#include <cstddef>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/util/enum_base.h"
#include "core/util/exceptions.h"
#include "core/util/json.h"
#include "core/util/type_name.h"

namespace Quenfold {

// Raised by a lookup of a key that the map does not hold.
class KeyNotFoundException : public Exception {
 public:
  using Exception::Exception;
};

namespace serializable_detail {

template <typename T>
concept HasMemberToString = requires(const T& v) {
  { v.ToString() } -> std::convertible_to<std::string>;
};

template <typename T>
concept HasFreeToString = requires(const T& v) {
  { ToString(v) } -> std::convertible_to<std::string>;
};

// The text of a key or value: its own ToString where it has one, else its usual printed form.
template <typename T>
std::string Text(const T& v) {
  if constexpr (HasMemberToString<T>) {
    return v.ToString();
  } else if constexpr (HasFreeToString<T>) {
    return ToString(v);
  } else if constexpr (std::is_enum_v<T>) {
    return fmt::format("{}", static_cast<std::underlying_type_t<T>>(v));
  } else {
    return fmt::format("{}", v);
  }
}

}  // namespace serializable_detail

// A map that the JSON store can hold: the live map is kept in insertion order and written as two
// parallel lists, "keys" and "values". Close it in a concrete subclass per use.
template <typename K, typename V>
class SerializableDictionary {
 public:
  virtual ~SerializableDictionary() = default;

  // Written just before serializing; index for index with each other.
  mutable std::vector<K> keys;
  mutable std::vector<V> values;

  // Adds the entry, or replaces the value of an existing key.
  void Add(const K& key, V value) {
    if (V* existing = Find(key)) {
      *existing = std::move(value);
      return;
    }
    cache.emplace_back(key, std::move(value));
  }

  const V& Item(const K& key) const {
    if (const V* v = Find(key)) return *v;
    throw KeyNotFoundException("The given key '" + serializable_detail::Text(key) +
                               "' was not present in the dictionary.");
  }
  void SetItem(const K& key, V value) { Add(key, std::move(value)); }

  void Remove(const K& key) {
    for (auto it = cache.begin(); it != cache.end(); ++it) {
      if (it->first == key) {
        cache.erase(it);
        return;
      }
    }
  }

  bool ContainsKey(const K& key) const { return Find(key) != nullptr; }
  int Count() const { return static_cast<int>(cache.size()); }
  void Reserve(std::size_t count) { cache.reserve(count); }
  void Clear() { cache.clear(); }

  std::vector<K> Keys() const {
    std::vector<K> out;
    out.reserve(cache.size());
    for (const auto& [k, v] : cache) out.push_back(k);
    return out;
  }

  // Entries in insertion order, for callers that walk the map.
  const std::vector<std::pair<K, V>>& Entries() const { return cache; }

  std::string ToString() const {
    std::string out = FullTypeName(typeid(*this)) + " : ";
    for (const auto& [k, v] : cache) {
      out += serializable_detail::Text(k);
      out += ":{";
      out += serializable_detail::Text(v);
      out += "},";
    }
    return out;
  }

  // Serializer hooks.
  void OnBeforeSerialize() const {
    keys.clear();
    values.clear();
    for (const auto& [k, v] : cache) {
      keys.push_back(k);
      values.push_back(v);
    }
  }

  // Lists of unequal length load as nothing; a repeated key fails the load.
  void OnAfterDeserialize() {
    if (keys.size() != values.size()) return;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (ContainsKey(keys[i])) {
        throw ArgumentException("An item with the same key has already been added. Key: " +
                                    serializable_detail::Text(keys[i]));
      }
      cache.emplace_back(keys[i], values[i]);
    }
  }

 protected:
  SerializableDictionary() = default;
  SerializableDictionary(const SerializableDictionary&) = default;
  SerializableDictionary& operator=(const SerializableDictionary&) = default;

 private:
  V* Find(const K& key) {
    for (auto& [k, v] : cache) {
      if (k == key) return &v;
    }
    return nullptr;
  }
  const V* Find(const K& key) const { return const_cast<SerializableDictionary*>(this)->Find(key); }

  // The live map; maps here are a handful of entries, so a list in insertion order serves.
  std::vector<std::pair<K, V>> cache;
};

template <typename K, typename V>
void to_json(Json& j, const SerializableDictionary<K, V>& d) {
  d.OnBeforeSerialize();
  j = Json::object();
  j["keys"] = d.keys;
  j["values"] = d.values;
}

template <typename K, typename V>
void from_json(const Json& j, SerializableDictionary<K, V>& d) {
  d.keys = j.at("keys").get<std::vector<K>>();
  d.values = j.at("values").get<std::vector<V>>();
  d.OnAfterDeserialize();
}

// An enumeration-class value that the JSON store can hold: it is stored as its name only, in
// the member "serializedValue"; the owner turns a loaded name back into the registered value.
template <class E, class T>
class SerializableEnumBase : public EnumBase<E, T> {
 public:
  SerializableEnumBase(T value, const std::string& name) : EnumBase<E, T>(std::move(value), name), serializedValue(name) {}

  const std::string& SerializedValue() const { return serializedValue; }

  std::string serializedValue;

 protected:
  // A value read from storage: empty until loaded, and not registered with its class.
  SerializableEnumBase() = default;
};

template <class E, class T>
void to_json(Json& j, const SerializableEnumBase<E, T>& value) {
  j = Json{{"serializedValue", value.serializedValue}};
}

template <class E, class T>
void from_json(const Json& j, SerializableEnumBase<E, T>& value) {
  value.serializedValue = j.value("serializedValue", std::string());
}

}  // namespace Quenfold
