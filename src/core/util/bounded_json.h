#pragma once

#include <stdexcept>
#include <string_view>

#include "core/util/json.h"

namespace Quenfold {

// No document the game stores or receives nests deeper than a dozen levels. Each level costs
// memory while it is parsed, and writing (dump) and comparing a document recurse once a level,
// so a deeper text is refused as it is read.
inline constexpr int kMaxJsonDepth = 64;

class JsonTooDeepError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A stored whole number that must fit an int: nlohmann's own conversion of a float out of range is
// undefined, so a reader of outside files takes its ints through this. Raises std::out_of_range
// for a number that does not fit, nlohmann's type_error for anything but a number.
int JsonInt(const Json& value);

// The text as JSON; raises nlohmann's parse errors, and JsonTooDeepError for arrays and objects
// nested more than `maxDepth` levels.
Json ParseBoundedJson(std::string_view text, int maxDepth = kMaxJsonDepth);

}  // namespace Quenfold
