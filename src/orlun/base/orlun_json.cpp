/*
 * Converts JSON values to whole numbers and booleans, and checks the whole-number fields of stored
 * records. Whole picks the conversion by the value's JSON type and gives an empty result when none
 * fits. Number replaces that empty result with a default, while RequireWhole raises an error for
 * it and then tests the range.
 */
#include "orlun/base/orlun_json.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "core/util/stored_fields.h"

namespace Quenfold {

namespace {

// The end check refuses trailing text, and from_chars skips no leading blanks: "12" gives 12,
// while "12.5" and " 12" give none.
std::optional<std::int64_t> FromText(const std::string& text) {
  std::int64_t parsed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (error == std::errc() && end == text.data() + text.size()) return parsed;
  return std::nullopt;
}

// A double cut toward zero, when that fits 64 bits (2^63 itself does not).
std::optional<std::int64_t> Cut(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  const double cut = std::trunc(value);
  // The check must precede the cast, which is undefined for a double outside the target range. A
  // value of -2.7 passes and becomes -2.
  if (cut < -9223372036854775808.0 || cut >= 9223372036854775808.0) return std::nullopt;
  return static_cast<std::int64_t>(cut);
}

}  // namespace

std::optional<std::int64_t> OrlunJson::Whole(const Json& value) {
  // Unsigned values are taken first because is_number_integer holds for them too, and reading one
  // above the signed maximum as int64_t would not keep its value.
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return static_cast<std::int64_t>(number);
  }
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (value.is_number_float()) return Cut(value.get<double>());
  if (value.is_string()) return FromText(value.get_ref<const std::string&>());
  return std::nullopt;
}

std::int64_t OrlunJson::Number(const Json& value, std::int64_t defaultValue) {
  return Whole(value).value_or(defaultValue);
}

bool OrlunJson::Bool(const Json& value, bool defaultValue) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_string()) {
    // The match is case-sensitive, so "True" gives the default.
    const auto& text = value.get_ref<const std::string&>();
    if (text == "true") return true;
    if (text == "false") return false;
  }
  return defaultValue;
}

void OrlunJson::RequireWhole(const Json& record, const char* key, std::int64_t min, std::int64_t max, bool cloudCopy) {
  const Json* member = StoredFields::Find(record, key);
  // An absent key passes: this checks values, not presence.
  if (member == nullptr || (cloudCopy && member->is_null())) return;
  if (!member->is_number() && !(cloudCopy && member->is_string())) {
    throw DamagedFieldError(key, std::string("is ") + member->type_name() + ", not a number");
  }
  const std::optional<std::int64_t> whole = Whole(*member);
  if (!whole) throw DamagedFieldError(key, "holds " + member->dump() + ", which is no whole number of 64 bits");
  // The range applies to the cut value: with a minimum of 0, -0.5 becomes 0 and passes.
  if (*whole < min || *whole > max) {
    throw DamagedFieldError(key, "holds " + member->dump() + ", outside " + std::to_string(min) + " to " + std::to_string(max));
  }
}

}  // namespace Quenfold
