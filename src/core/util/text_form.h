#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/core.h>

#include "core/util/invariant_text.h"

namespace Quenfold {

// The text form of a value in logs and records: texts as they are, "True"/"False" for bools,
// numbers in the invariant general format, ToString() where a type has one, else fmt.
template <class T>
std::string ToText(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return InvariantText::FormatBool(value);
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(value));
  } else if constexpr (std::is_same_v<T, float>) {
    return InvariantText::FormatSingle(value);
  } else if constexpr (std::is_same_v<T, double>) {
    return InvariantText::FormatDouble(value);
  } else if constexpr (std::is_arithmetic_v<T>) {
    return fmt::format("{}", value);
  } else if constexpr (requires { { value.ToString() } -> std::convertible_to<std::string>; }) {
    return value.ToString();
  } else {
    return fmt::format("{}", value);
  }
}

}  // namespace Quenfold
