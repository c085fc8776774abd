/*
 * Reads a scalar from a JSON value by testing its kind in turn, falling back to the caller's
 * default when none fits.
 */
#include "orlun/orlun_json.h"

#include <charconv>
#include <string>

namespace Quenfold {

std::int64_t OrlunJson::Number(const Json& value, std::int64_t defaultValue) {
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (value.is_number_float()) return static_cast<std::int64_t>(value.get<double>());
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    std::int64_t parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The number must fill the whole text: "12" gives 12, while "12a", "3.7", an empty text or one
    // too large for 64 bits gives the default.
    if (error == std::errc() && end == text.data() + text.size()) return parsed;
  }
  return defaultValue;
}

bool OrlunJson::Bool(const Json& value, bool defaultValue) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    // The match is exact, so "True" or "1" gives the default.
    if (text == "true") return true;
    if (text == "false") return false;
  }
  return defaultValue;
}

}  // namespace Quenfold
