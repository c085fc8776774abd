#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

#include "core/util/json.h"

namespace Quenfold {

// Reading scalar values of stored and cloud documents, which hold JSON numbers or numeric text.
struct OrlunJson {
  // A whole number (a fraction is cut toward zero); anything else gives the default.
  static std::int64_t Number(const Json& value, std::int64_t defaultValue);
  // A JSON boolean or the text "true"/"false"; anything else gives the default.
  static bool Bool(const Json& value, bool defaultValue);
};

}  // namespace Quenfold
