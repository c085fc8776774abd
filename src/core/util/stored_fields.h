#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/util/exceptions.h"
#include "core/util/json.h"

namespace Quenfold {

// A stored document with a member of the wrong type, or a number outside its enumeration. The
// message names the member by its path in the document, such as "list[0].movedCards[1].cardValue",
// so a damaged file says what is damaged instead of reading as empty.
class DamagedFieldError : public Exception {
 public:
  DamagedFieldError(std::string field, std::string problem);
  const std::string& Field() const { return field_; }
  const std::string& Problem() const { return problem_; }

 private:
  std::string field_;
  std::string problem_;
};

// Strict readers of one stored record's members. Absent members are the caller's to default;
// a present member of the wrong kind raises DamagedFieldError.
namespace StoredFields {

// Runs `read` for the member `name` (a key, or "[i]" of a list); a damaged field it reports is
// named inside that member.
template <class Read>
void Within(std::string_view name, Read&& read) {
  try {
    read();
  } catch (const DamagedFieldError& e) {
    std::string path(name);
    if (!e.Field().empty() && !e.Field().starts_with('[')) path += '.';
    throw DamagedFieldError(path + e.Field(), e.Problem());
  }
}

// Each entry of the list stored under `key`, read with its index named in errors.
template <class Read>
void ForEach(const Json& list, std::string_view key, Read&& read) {
  Within(key, [&] {
    for (std::size_t i = 0; i < list.size(); ++i) {
      Within("[" + std::to_string(i) + "]", [&] { read(list[i]); });
    }
  });
}

// Raises, for the record itself, when it is no object.
void RequireObject(const Json& record);
// The member, or nullptr when the record (an object) does not hold it.
const Json* Find(const Json& record, const char* key);
// The member; raises when it is absent.
const Json& Required(const Json& record, const char* key);
// A value as an int32.
std::int32_t Int32Of(const Json& value);
// The member as an int32; `fallback` when absent.
std::int32_t Int32(const Json& record, const char* key, std::int32_t fallback);
// A value of an enumeration stored as its number, from 0 to `count` - 1.
template <class E>
E EnumOf(const Json& value, std::int32_t count) {
  const std::int32_t number = Int32Of(value);
  if (number < 0 || number >= count) {
    throw DamagedFieldError("", "holds " + std::to_string(number) + ", outside its " + std::to_string(count) + " values");
  }
  return static_cast<E>(number);
}
// The member as such a value; `fallback` when absent.
template <class E>
E Enum(const Json& record, const char* key, E fallback, std::int32_t count) {
  const Json* member = Find(record, key);
  if (!member) return fallback;
  Within(key, [&] { fallback = EnumOf<E>(*member, count); });
  return fallback;
}
// The member as text; `fallback` when absent.
std::string Text(const Json& record, const char* key, std::string fallback);
// The member as a list or an object; nullptr when absent.
const Json* List(const Json& record, const char* key);
const Json* Object(const Json& record, const char* key);

// A string map stored as its parallel lists "keys" and "values" (a SerializableDictionary of
// strings). Lists of unequal length would drop the map without a word: they are damage here.
template <class Map>
void StringMap(const Json& stored, Map& map) {
  RequireObject(stored);
  auto texts = [&stored](const char* key) {
    const Json* list = List(stored, key);
    if (!list) throw DamagedFieldError(key, "is missing");
    std::vector<std::string> out;
    ForEach(*list, key, [&](const Json& entry) {
      if (!entry.is_string()) throw DamagedFieldError("", std::string("is ") + entry.type_name() + ", not text");
      out.push_back(entry.template get<std::string>());
    });
    return out;
  };
  std::vector<std::string> keys = texts("keys");
  std::vector<std::string> values = texts("values");
  if (keys.size() != values.size()) {
    throw DamagedFieldError("values", "holds " + std::to_string(values.size()) + " entries for " +
                                          std::to_string(keys.size()) + " keys");
  }
  map.keys = std::move(keys);
  map.values = std::move(values);
  map.OnAfterDeserialize();
}

}  // namespace StoredFields
}  // namespace Quenfold
