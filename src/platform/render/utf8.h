#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// Code points of a UTF-8 string; a malformed byte counts as one.
std::size_t CountCodePoints(std::string_view utf8);
// Byte length of the code point that starts at utf8[at] (1 for malformed or out-of-range).
std::size_t CodePointLength(std::string_view utf8, std::size_t at);

}  // namespace platform
