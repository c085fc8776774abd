/*
 * Each accessor tries its own type in the variant first, then converts from the other two, and a
 * null falls through to zero or empty text.
 */
#include "core/storage/db_value.h"

#include <charconv>

namespace Quenfold {

std::int64_t DBValue::AsInteger() const {
  if (const auto* i = std::get_if<std::int64_t>(&value_)) return *i;
  if (const auto* d = std::get_if<double>(&value_)) return static_cast<std::int64_t>(*d);
  if (const auto* s = std::get_if<std::string>(&value_)) {
    std::int64_t v = 0;
    // Only the leading number is read: "12abc" gives 12 and "3.9" gives 3. Text that starts with
    // no number, or with one out of range, leaves v at 0.
    std::from_chars(s->data(), s->data() + s->size(), v);
    return v;
  }
  return 0;
}

double DBValue::AsReal() const {
  if (const auto* d = std::get_if<double>(&value_)) return *d;
  if (const auto* i = std::get_if<std::int64_t>(&value_)) return static_cast<double>(*i);
  if (const auto* s = std::get_if<std::string>(&value_)) {
    double v = 0;
    std::from_chars(s->data(), s->data() + s->size(), v);
    return v;
  }
  return 0.0;
}

std::string DBValue::AsText() const {
  if (const auto* s = std::get_if<std::string>(&value_)) return *s;
  if (const auto* i = std::get_if<std::int64_t>(&value_)) return std::to_string(*i);
  if (const auto* d = std::get_if<double>(&value_)) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, *d);
    // to_chars writes no terminating NUL, so result.ptr marks the end.
    return std::string(buffer, result.ptr);
  }
  return {};
}

}  // namespace Quenfold
