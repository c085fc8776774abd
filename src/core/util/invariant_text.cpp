/*
 * Turns numbers into text and back in one fixed form, whatever the process locale. Floating-point
 * input is trimmed, matched against the special names, then rewritten by `Clean` into something
 * `from_chars` accepts; whole numbers are read digit by digit instead. Unreadable text gives an
 * empty optional rather than an exception. Nothing is kept between calls.
 */
#include "core/util/invariant_text.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace Quenfold::InvariantText {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Folds ASCII letters only, which is enough for the special names it is used on.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
    if (x != y) return false;
  }
  return true;
}

// A float-style number brought into the plain form from_chars reads ("-123.45e-6"), plus an
// estimate of its decimal magnitude for values out of the type's range.
struct CleanNumber {
  std::string text;
  bool negative = false;
  long long magnitude = 0;  // decimal exponent of the first significant digit
  bool zero = true;
};

enum class Special { None, PositiveInfinity, NegativeInfinity, NaN };

Special ParseSpecial(std::string_view t) {
  if (EqualsIgnoreCase(t, "NaN")) return Special::NaN;
  if (EqualsIgnoreCase(t, "Infinity") || EqualsIgnoreCase(t, "+Infinity")) {
    return Special::PositiveInfinity;
  }
  if (EqualsIgnoreCase(t, "-Infinity")) return Special::NegativeInfinity;
  return Special::None;
}

// Accepts an optional sign, digits with commas, a fraction and an exponent, and must consume the
// whole text. Comma positions aren't checked: "1,23" becomes "123", but ",5" is refused.
std::optional<CleanNumber> Clean(std::string_view t) {
  CleanNumber out;
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
    out.negative = t[i] == '-';
    // Only a minus is copied, because `from_chars` rejects a leading plus.
    if (out.negative) out.text.push_back('-');
    ++i;
  }
  bool digits = false;
  long long integerDigits = 0;  // significant digits before the point
  long long leadingFractionZeros = 0;
  bool seenSignificant = false;
  for (; i < t.size(); ++i) {
    if (IsDigit(t[i])) {
      digits = true;
      out.text.push_back(t[i]);
      if (t[i] != '0') seenSignificant = true;
      // Leading zeros don't count, so "007" has one integer digit.
      if (seenSignificant) ++integerDigits;
    } else if (t[i] == ',' && digits) {
      continue;  // group separator, only after a digit of the integer part
    } else {
      break;
    }
  }
  if (i < t.size() && t[i] == '.') {
    out.text.push_back('.');
    ++i;
    for (; i < t.size() && IsDigit(t[i]); ++i) {
      digits = true;
      out.text.push_back(t[i]);
      if (t[i] != '0') {
        seenSignificant = true;
      } else if (!seenSignificant) {
        ++leadingFractionZeros;
      }
    }
  }
  // ".5" and "5." both pass; a lone "." or sign stops here.
  if (!digits) return std::nullopt;
  long long exponent = 0;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    out.text.push_back('e');
    ++i;
    bool negativeExponent = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
      negativeExponent = t[i] == '-';
      if (negativeExponent) out.text.push_back('-');
      ++i;
    }
    if (i >= t.size() || !IsDigit(t[i])) return std::nullopt;
    for (; i < t.size() && IsDigit(t[i]); ++i) {
      out.text.push_back(t[i]);
      // The cap keeps `exponent` from overflowing on a long run of digits; the text still receives
      // them all.
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (t[i] - '0');
    }
    if (negativeExponent) exponent = -exponent;
  }
  if (i != t.size()) return std::nullopt;
  out.zero = !seenSignificant;
  // "123.4" gives 2; "0.004e-2" has two leading fraction zeros, so -3 - 2 = -5.
  out.magnitude = (integerDigits > 0 ? integerDigits - 1 : -(leadingFractionZeros + 1)) + exponent;
  return out;
}

template <class T>
std::optional<T> ParseFloating(std::string_view text) {
  std::string_view t = Trim(text);
  // Names go first because `Clean` refuses text without digits; that also keeps out "inf", which
  // `from_chars` alone would take.
  switch (ParseSpecial(t)) {
    case Special::NaN: return std::numeric_limits<T>::quiet_NaN();
    case Special::PositiveInfinity: return std::numeric_limits<T>::infinity();
    case Special::NegativeInfinity: return -std::numeric_limits<T>::infinity();
    case Special::None: break;
  }
  std::optional<CleanNumber> clean = Clean(t);
  if (!clean) return std::nullopt;
  T value{};
  const char* first = clean->text.data();
  const char* last = first + clean->text.size();
  auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
  // The same error covers both directions and leaves `value` unset, so the estimate decides:
  // "1e400" has magnitude 400, "1e-400" has -400.
  if (error == std::errc::result_out_of_range) {
    // Too large gives an infinity, too small a zero, each with the number's sign.
    T magnitude = clean->magnitude > 0 ? std::numeric_limits<T>::infinity() : T(0);
    return clean->negative ? -magnitude : magnitude;
  }
  if (error != std::errc() || end != last) return std::nullopt;
  return value;
}

std::string FormatGeneral(double value, int precision) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // printf's "%.*G", which to_chars writes with a small e; formatted often (every debug line's clock).
  char digits[64];
  // At the precisions used here, 7 and 15, the longest result fits the 64 characters easily. 1e20
  // comes out as "1E+20", 12.5 as "12.5".
  char* const end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, precision).ptr;
  for (char* c = digits; c != end; ++c) {
    if (*c == 'e') *c = 'E';
  }
  return std::string(digits, end);
}

}  // namespace

bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The result points into the caller's text and is valid only as long as that is.
std::string_view Trim(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsWhiteSpace(text[begin])) ++begin;
  while (end > begin && IsWhiteSpace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// Bytes outside A to Z, including those of multi-byte UTF-8 characters, stay as they are.
std::string ToLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Stricter than the floating-point readers: no commas, point or exponent.
std::optional<std::int32_t> ParseInt32(std::string_view text) {
  std::string_view t = Trim(text);
  bool negative = false;
  if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
    negative = t.front() == '-';
    t.remove_prefix(1);
  }
  if (t.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (char c : t) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
    // Checked at each digit, so the 64-bit sum can't overflow however long the text. One past the
    // maximum is let through because "-2147483648" needs that magnitude; the check after the sign
    // refuses it when positive.
    if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<std::int32_t>::max() ||
      value < std::numeric_limits<std::int32_t>::min()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

std::optional<float> ParseSingle(std::string_view text) { return ParseFloating<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseFloating<double>(text); }

// Seven digits hide the float's binary noise: 0.1f prints "0.1", not "0.100000001490116".
// Neighbouring floats can share a text, so reading it back may not restore the exact value.
std::string FormatSingle(float value) { return FormatGeneral(value, 7); }
std::string FormatDouble(double value) { return FormatGeneral(value, 15); }
std::string FormatInt32(std::int32_t value) { return fmt::format("{}", value); }
std::string FormatBool(bool value) { return value ? "True" : "False"; }

}  // namespace Quenfold::InvariantText
