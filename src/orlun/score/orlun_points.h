#pragma once

#include <cstdint>
#include <string_view>

namespace Quenfold::OrlunPoints {

// Orlun points and multipliers come from remote numbers, so their arithmetic never wraps: a result
// past the range of its type is held at the nearest bound, and the error is logged with `what`.
std::int64_t Add(std::int64_t a, std::int64_t b, std::string_view what);
std::int64_t Multiply(std::int64_t a, std::int64_t b, std::string_view what);
// A floored quotient as an int or a 64-bit int. NaN is no number at all: 0.
int ToInt(double value, std::string_view what);
std::int64_t ToInt64(double value, std::string_view what);

}  // namespace Quenfold::OrlunPoints
