#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Text conversions of machine data (property values, remote keys, stored numbers). They follow
// the invariant culture on every device: '.' as decimal point, ',' as group separator, ASCII
// lower-casing, so a Turkish or German phone reads the same values as the build machine.
namespace Quenfold::InvariantText {

bool IsWhiteSpace(char c);
std::string_view Trim(std::string_view text);
std::string ToLower(std::string_view text);

// Integer style: white space around, a leading sign, digits only. Out of range fails.
std::optional<std::int32_t> ParseInt32(std::string_view text);
// Float style: white space around, a leading sign, digits with group separators in the integer
// part, a decimal point, an exponent, or the words Infinity and NaN (any letter case). Numbers
// too large for the type give an infinity.
std::optional<float> ParseSingle(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

// The general number format: up to 7 (float) or 15 (double) significant digits, fixed notation
// for decimal exponents from -4 to below the precision, scientific ("1.5E+10", "1E-05") beyond.
std::string FormatSingle(float value);
std::string FormatDouble(double value);
std::string FormatInt32(std::int32_t value);
// "True" or "False".
std::string FormatBool(bool value);

}  // namespace Quenfold::InvariantText
