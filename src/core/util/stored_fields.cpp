/*
 * Reads members of a stored JSON record strictly: an absent member gives the caller's fallback,
 * nullptr or an error, and a present one of the wrong kind throws DamagedFieldError. Checks on a
 * bare value throw with an empty field name, and Within puts the key in front as the error passes
 * outward, so nested readers build up the full path.
 */
#include "core/util/stored_fields.h"

#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

namespace Quenfold {

// The base is initialised first, so the message is built from both strings before they are moved
// into the members.
DamagedFieldError::DamagedFieldError(std::string field, std::string problem)
    : Exception("Damaged field \"" + field + "\": " + problem), field_(std::move(field)), problem_(std::move(problem)) {}

namespace StoredFields {
namespace {

[[noreturn]] void WrongKind(const char* key, const char* expected, const Json& found) {
  throw DamagedFieldError(key, std::string("is ") + found.type_name() + ", not " + expected);
}

}  // namespace

void RequireObject(const Json& record) {
  if (!record.is_object()) throw DamagedFieldError("", std::string("is ") + record.type_name() + ", not an object");
}

const Json* Find(const Json& record, const char* key) {
  auto it = record.find(key);
  // A member holding null counts as present, so the typed readers reject it. A record that is no
  // object gives end() and would read as absent, hence RequireObject.
  return it == record.end() ? nullptr : &*it;
}

const Json& Required(const Json& record, const char* key) {
  const Json* member = Find(record, key);
  if (!member) throw DamagedFieldError(key, "is missing");
  return *member;
}

std::int32_t Int32Of(const Json& value) {
  // A number stored as floating point is refused even when whole, such as 3.0.
  if (!value.is_number_integer()) throw DamagedFieldError("", std::string("is ") + value.type_name() + ", not an integer");
  // Unsigned numbers are compared as such: above the signed range they would wrap into it.
  const bool inRange =
      value.is_number_unsigned()
          ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
          : value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
  if (!inRange) throw DamagedFieldError("", "is outside the 32-bit range");
  // get converts without a range check, so 4294967295 must already have been refused above.
  return value.get<std::int32_t>();
}

std::int32_t Int32(const Json& record, const char* key, std::int32_t fallback) {
  const Json* member = Find(record, key);
  // The fallback is overwritten only once Int32Of has succeeded.
  if (member) Within(key, [&] { fallback = Int32Of(*member); });
  return fallback;
}

std::string Text(const Json& record, const char* key, std::string fallback) {
  const Json* member = Find(record, key);
  if (!member) return fallback;
  if (!member->is_string()) WrongKind(key, "text", *member);
  return member->get<std::string>();
}

const Json* List(const Json& record, const char* key) {
  const Json* member = Find(record, key);
  if (member && !member->is_array()) WrongKind(key, "a list", *member);
  return member;
}

const Json* Object(const Json& record, const char* key) {
  const Json* member = Find(record, key);
  if (member && !member->is_object()) WrongKind(key, "an object", *member);
  return member;
}

}  // namespace StoredFields
}  // namespace Quenfold
