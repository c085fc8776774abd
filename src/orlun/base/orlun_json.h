#pragma once

#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/util/json.h"

namespace Quenfold {

// Reading scalar values of stored and cloud documents, which hold JSON numbers or numeric text.
struct OrlunJson {
  // A JSON number or numeric text as a whole number (a fraction is cut toward zero); none for
  // anything else, and for a number past the 64-bit range, which has no whole value to cut to.
  static std::optional<std::int64_t> Whole(const Json& value);
  // The same, with the default for none.
  static std::int64_t Number(const Json& value, std::int64_t defaultValue);
  // A JSON boolean or the text "true"/"false"; anything else gives the default.
  static bool Bool(const Json& value, bool defaultValue);
  // Raises DamagedFieldError named by `key` when the record (an object) holds under it anything
  // but a number whose whole value lies from `min` to `max`. A numeric text counts as its number
  // and a null as absent only with `cloudCopy`: the cloud document's writers may store those.
  static void RequireWhole(const Json& record, const char* key, std::int64_t min, std::int64_t max, bool cloudCopy);
};

}  // namespace Quenfold
