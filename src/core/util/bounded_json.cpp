/*
 * Guards the reading of outside JSON: one function stops a parse at a nesting limit, the other
 * narrows a number to an int after a range check.
 */
#include "core/util/bounded_json.h"

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace Quenfold {

Json ParseBoundedJson(std::string_view text, int maxDepth) {
  // The parser names the depth a container opens at, the outermost at 0.
  const Json::parser_callback_t limit = [maxDepth](int depth, Json::parse_event_t event, Json&) {
    // With `maxDepth` 2, "[[1]]" opens at depths 0 and 1 and passes, while the third bracket of
    // "[[[1]]]" opens at 2 and throws.
    if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
        depth >= maxDepth) {
      throw JsonTooDeepError("JSON nested deeper than " + std::to_string(maxDepth) + " levels");
    }
    // Returning false would make the parser drop the value silently.
    return true;
  };
  return Json::parse(text.begin(), text.end(), limit);
}

int JsonInt(const Json& value) {
  if (value.is_number_integer()) {
    const auto wide = value.get<std::int64_t>();
    // Unsigned values are compared unsigned, since 18446744073709551615 would read as -1 in
    // `wide`.
    if (value.is_number_unsigned() ? value.get<std::uint64_t>() <= 2147483647u : wide >= -2147483648LL && wide <= 2147483647LL) {
      return static_cast<int>(wide);
    }
  } else if (value.is_number_float()) {
    const double d = value.get<double>();
    // The cast drops the fraction, so 2.9 gives 2; NaN fails both comparisons and reaches the
    // throw.
    if (d >= -2147483648.0 && d <= 2147483647.0) return static_cast<int>(d);
  } else {
    return value.get<int>();  // raises the type error
  }
  throw std::out_of_range("a number past the range of an int");
}

}  // namespace Quenfold
